/*
 * Keeps channels of voices in a map and turns them into stereo output on demand. Starting a clip
 * fills a Voice with a clip, a position in clip frames and a start number; mixing or advancing
 * then moves that position until the voice ends or wraps. The voices and the channel map are
 * shared under `mutex_`, and the log of clip starts sits under its own `eventsMutex_`. Clip
 * references replaced by a new start are moved into locals declared outside the locked block, so a
 * clip's last reference is dropped only after the lock is released.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

namespace {

// A voice within this many frames of its end has ended; absorbs the rounding of many
// small advance() steps.
constexpr double kEndSlackFrames = 1e-6;

// Passes the sum through untouched below the knee and bends it smoothly towards ±1 above,
// so a pile of loud voices never wraps or hard-clips.
float softClip(float x) {
  // The tanh curve has slope 1 at the knee, so the two parts join without a kink. An input of 1.2
  // gives 0.9 + 0.1 * tanh(3), about 0.9995; the sign is put back at the end.
  constexpr float kKnee = 0.9f;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(y, x);
}

}  // namespace

// The caller must hold `mutex_` and keep holding it while using the pointer, because removeChannel
// can take the node away as soon as the lock is free.
Mixer::Channel* Mixer::findLocked(int channel) {
  auto it = channels_.find(channel);
  return it == channels_.end() ? nullptr : &it->second;
}

const Mixer::Channel* Mixer::findLocked(int channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? nullptr : &it->second;
}

void Mixer::warnNoChannel(const char* action, int channel) const {
  logWarning("audio: ", action, " on channel ", channel, ", which does not exist; create it with createChannel()");
}

int Mixer::createChannel() {
  // The map node is allocated before taking the lock so the audio thread never waits on it.
  std::map<int, Channel> staging;
  // Extracting the node makes its key writable, so the real id can be filled in later under the
  // lock; inserting a node handle only relinks it and allocates nothing.
  auto node = staging.extract(staging.emplace(0, Channel{}).first);
  std::lock_guard lock(mutex_);
  // Ids count up from 1, and removing a channel does not put its id back into use.
  const int id = nextId_++;
  node.key() = id;
  channels_.insert(std::move(node));
  return id;
}

void Mixer::removeChannel(int channel) {
  std::map<int, Channel>::node_type removed;  // freed after the lock is released
  {
    std::lock_guard lock(mutex_);
    removed = channels_.extract(channel);
  }
  if (removed.empty()) warnNoChannel("removeChannel", channel);
}

bool Mixer::hasChannel(int channel) const {
  std::lock_guard lock(mutex_);
  return findLocked(channel) != nullptr;
}

// The caller holds the lock and has already moved the old clip out of the voice. An empty clip or
// one without a positive rate is stored but left inactive, which the mixing code relies on: it
// takes remainders by the clip length and reads `samples[0]`.
void Mixer::startVoice(Voice& voice, std::shared_ptr<const AudioClip> clip, bool loop, uint64_t order) {
  voice.active = !clip->samples.empty() && clip->sampleRate > 0;
  voice.clip = std::move(clip);
  voice.position = 0.0;
  voice.loop = loop;
  voice.startOrder = order;
}

void Mixer::play(int channel, std::shared_ptr<const AudioClip> clip, bool loop) {
  if (!clip) {
    logWarning("audio: play on channel ", channel, " with no clip; nothing played (check the clip name)");
    return;
  }
  std::shared_ptr<const AudioClip> replaced;  // released after the lock
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    if (Channel* c = findLocked(channel)) {
      found = true;
      replaced = std::move(c->main.clip);
      // The clip is passed by copy, not moved, because record() still reads its name after the
      // lock is released.
      startVoice(c->main, clip, loop, ++startCounter_);
    }
  }
  if (!found) return warnNoChannel("play", channel);
  record(channel, *clip, false);
}

void Mixer::playOnce(int channel, std::shared_ptr<const AudioClip> clip) {
  if (!clip) {
    logWarning("audio: playOnce on channel ", channel, " with no clip; nothing played (check the clip name)");
    return;
  }
  std::shared_ptr<const AudioClip> replaced;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    if (Channel* c = findLocked(channel)) {
      found = true;
      // A free slot, or else the one-shot that started longest ago.
      Voice* slot = &c->oneShots[0];
      for (Voice& v : c->oneShots) {
        if (!v.active) {
          slot = &v;
          break;
        }
        // Reached only for active slots, so the lowest start number wins when all are busy. The
        // counter is shared by all channels and only grows, so a smaller number means an earlier
        // start.
        if (v.startOrder < slot->startOrder) slot = &v;
      }
      replaced = std::move(slot->clip);
      startVoice(*slot, clip, false, ++startCounter_);
    }
  }
  if (!found) return warnNoChannel("playOnce", channel);
  record(channel, *clip, true);
}

void Mixer::stop(int channel) {
  // A fixed array needs no allocation while the lock is held, and its destructor drops the
  // one-shot clips after the lock is gone.
  std::array<std::shared_ptr<const AudioClip>, kMaxOneShots> released;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    if (Channel* c = findLocked(channel)) {
      found = true;
      // The main voice keeps its clip, so state() can still report the name after a stop.
      c->main.active = false;
      c->main.position = 0.0;
      for (size_t i = 0; i < c->oneShots.size(); ++i) {
        c->oneShots[i].active = false;
        released[i] = std::move(c->oneShots[i].clip);
      }
    }
  }
  if (!found) warnNoChannel("stop", channel);
}

// Affects the main voice only. Turning looping off lets the current pass play to its end; turning
// it on does not revive a voice that has already ended.
void Mixer::setLoop(int channel, bool loop) {
  std::lock_guard lock(mutex_);
  if (Channel* c = findLocked(channel)) {
    c->main.loop = loop;
    return;
  }
  warnNoChannel("setLoop", channel);
}

void Mixer::setVolume(int channel, float volume) {
  // NaN falls to 0: silence is the safe reading of a broken value.
  volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
  std::lock_guard lock(mutex_);
  if (Channel* c = findLocked(channel)) {
    c->volume = volume;
    return;
  }
  warnNoChannel("setVolume", channel);
}

void Mixer::setMuted(int channel, bool muted) {
  std::lock_guard lock(mutex_);
  if (Channel* c = findLocked(channel)) {
    c->muted = muted;
    return;
  }
  warnNoChannel("setMuted", channel);
}

bool Mixer::isPlaying(int channel) const {
  std::lock_guard lock(mutex_);
  const Channel* c = findLocked(channel);
  if (!c) return false;
  if (c->main.active) return true;
  return std::any_of(c->oneShots.begin(), c->oneShots.end(), [](const Voice& v) { return v.active; });
}

ChannelState Mixer::stateOf(int id, const Channel& c) {
  ChannelState s;
  s.id = id;
  s.volume = c.volume;
  s.muted = c.muted;
  s.looping = c.main.loop;
  s.playing = c.main.active ||
              std::any_of(c.oneShots.begin(), c.oneShots.end(), [](const Voice& v) { return v.active; });
  if (c.main.clip) s.clip = c.main.clip->name;
  return s;
}

ChannelState Mixer::state(int channel) const {
  {
    std::lock_guard lock(mutex_);
    if (const Channel* c = findLocked(channel)) return stateOf(channel, *c);
  }
  warnNoChannel("state", channel);
  ChannelState none;
  none.id = channel;
  return none;
}

std::vector<ChannelState> Mixer::channels() const {
  std::vector<ChannelState> out;
  std::lock_guard lock(mutex_);
  out.reserve(channels_.size());
  for (const auto& [id, c] : channels_) out.push_back(stateOf(id, c));
  return out;
}

// Called after `mutex_` is released. The separate events lock means that copying names and growing
// the queue cannot hold up mix().
void Mixer::record(int channel, const AudioClip& clip, bool once) {
  SoundEvent event{channel, clip.name, once};
  std::lock_guard lock(eventsMutex_);
  if (events_.size() >= kMaxEvents) events_.pop_front();
  events_.push_back(std::move(event));
}

std::vector<SoundEvent> Mixer::takeEvents() {
  std::deque<SoundEvent> taken;
  {
    std::lock_guard lock(eventsMutex_);
    // Swapping keeps the lock short; the strings are moved into the vector afterwards.
    taken.swap(events_);
  }
  return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

// Moves a voice on by a number of clip frames and applies the end rule. A loop keeps its phase
// even when a step spans several passes: in a 100-frame clip, position 90 plus 250 is 340, which
// wraps to 40. A voice that is not looping goes inactive but keeps its clip.
void Mixer::advanceVoice(Voice& v, double clipFrames) {
  if (!v.active) return;
  const double n = static_cast<double>(v.clip->samples.size());
  v.position += clipFrames;
  if (v.loop) {
    if (v.position >= n) v.position = std::fmod(v.position, n);
  } else if (v.position >= n - kEndSlackFrames) {
    v.active = false;
  }
}

void Mixer::mixVoice(Voice& v, float gain, float* out, int frames, int outputRate) {
  if (!v.active) return;
  const AudioClip& clip = *v.clip;
  // Clip frames per output frame: a 22050 Hz clip played at 44100 Hz moves 0.5 per frame, so every
  // second output frame falls midway between two samples.
  const double step = static_cast<double>(clip.sampleRate) / outputRate;
  // A silent voice skips the sample loop but still moves on by the whole buffer, which keeps muted
  // channels in time.
  if (gain <= 0.0f) return advanceVoice(v, step * frames);

  const float* samples = clip.samples.data();
  const size_t n = clip.samples.size();
  const double length = static_cast<double>(n);
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    // Checked before the read, so `i0` is a valid index even when `step` is larger than the clip
    // is long.
    if (pos >= length) {
      if (!v.loop) break;
      pos = std::fmod(pos, length);
    }
    const size_t i0 = static_cast<size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    const float a = samples[i0];
    // Past the last sample a loop reads on from its start; a one-off fades to silence.
    const float b = i0 + 1 < n ? samples[i0 + 1] : (v.loop ? samples[0] : 0.0f);
    out[2 * static_cast<size_t>(i)] += gain * (a + (b - a) * frac);
    pos += step;
  }
  v.position = pos;
  // A zero step applies the wrap or end rule to the final position, so a voice that finished on
  // the last frame is inactive at once and not one buffer later.
  advanceVoice(v, 0.0);
}

void Mixer::mix(float* out, int frames, int outputRate) {
  if (!out || frames <= 0) return;
  const size_t count = 2 * static_cast<size_t>(frames);
  // Cleared before the rate check, so a bad output rate yields silence and not stale memory; the
  // voices also need zeros because they add to what is there.
  std::fill(out, out + count, 0.0f);
  if (outputRate <= 0) return;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, c] : channels_) {
      const float gain = c.muted ? 0.0f : c.volume;
      mixVoice(c.main, gain, out, frames, outputRate);
      for (Voice& v : c.oneShots) mixVoice(v, gain, out, frames, outputRate);
    }
  }
  // Voices were summed into the left slots; the clips are mono, so both sides match.
  for (size_t i = 0; i < count; i += 2) {
    // Clipping follows the summing because the limit applies to the total; bending each voice
    // separately would still let the sum pass 1.
    const float s = softClip(out[i]);
    out[i] = s;
    out[i + 1] = s;
  }
}

void Mixer::advance(double seconds) {
  // Written as a negated comparison so that NaN is rejected along with zero and negative times.
  if (!(seconds > 0.0)) return;
  std::lock_guard lock(mutex_);
  auto move = [seconds](Voice& v) {
    // Positions are in clip frames, so the time is scaled by each clip's own rate and no output
    // rate is needed.
    if (v.active) advanceVoice(v, seconds * v.clip->sampleRate);
  };
  for (auto& [id, c] : channels_) {
    move(c.main);
    for (Voice& v : c.oneShots) move(v);
  }
}

std::vector<float> Mixer::render(int frames, int outputRate) {
  // A negative count gives an empty buffer, and mix() returns early for it.
  std::vector<float> out(2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  mix(out.data(), frames, outputRate);
  return out;
}

}  // namespace eng
