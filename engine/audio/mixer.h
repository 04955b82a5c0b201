// The mixer: channels of voices, summed into interleaved stereo for the audio device.
//
// Each channel has one main voice (play: starts a clip from its beginning, replacing what the
// main voice played; it may loop) and up to kMaxOneShots one-shot voices layered on top
// (playOnce never stops anything; past the cap the oldest one-shot is dropped). stop silences
// the main voice and every one-shot. Volume scales a channel; mute silences it while its
// voices keep advancing, so unmuting resumes where the clip is by then.
//
// Threads: the game thread creates channels and calls play, stop, setVolume and so on; the
// audio thread calls mix(). One mutex guards the voices. mix() holds it only while summing
// one buffer and never allocates, frees or logs; voices that end in mix() keep their clip
// until the game thread reuses or clears them, so no clip is ever freed on the audio thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace eng {

// A clip start, for the debug dump.
struct SoundEvent {
  int channel = 0;
  std::string clip;
  bool once = false;  // playOnce; otherwise play from the start
  const char* kind() const { return once ? "once" : "from start"; }
};

struct ChannelState {
  int id = 0;
  float volume = 1.0f;
  bool muted = false;
  bool looping = false;
  bool playing = false;
  std::string clip;  // the main voice's clip, kept after it ends; empty if none was played
};

class Mixer {
 public:
  static constexpr int kMaxOneShots = 16;
  static constexpr size_t kMaxEvents = 512;

  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Game thread.
  int createChannel();
  void removeChannel(int channel);
  bool hasChannel(int channel) const;

  void play(int channel, std::shared_ptr<const AudioClip> clip, bool loop = false);
  void playOnce(int channel, std::shared_ptr<const AudioClip> clip);
  void stop(int channel);
  void setLoop(int channel, bool loop);
  void setVolume(int channel, float volume);  // clamped to 0..1
  void setMuted(int channel, bool muted);
  bool isPlaying(int channel) const;  // any voice, main or one-shot
  ChannelState state(int channel) const;
  std::vector<ChannelState> channels() const;  // by id

  // Clip starts since the last take, oldest first; at most kMaxEvents are kept.
  std::vector<SoundEvent> takeEvents();

  // Audio thread: writes `frames` stereo frames (left, right) at `outputRate` Hz.
  void mix(float* outInterleavedStereo, int frames, int outputRate);

  // Headless runs: moves every voice on by that much time without producing output.
  void advance(double seconds);

  // Convenience for tests and tools: mixes `frames` frames into a new buffer.
  std::vector<float> render(int frames, int outputRate);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in the clip's own frames
    uint64_t startOrder = 0;
    bool active = false;
    bool loop = false;
  };
  struct Channel {
    Voice main;
    std::array<Voice, kMaxOneShots> oneShots;
    float volume = 1.0f;
    bool muted = false;
  };

  Channel* findLocked(int channel);
  const Channel* findLocked(int channel) const;
  static ChannelState stateOf(int id, const Channel& channel);
  static void startVoice(Voice& voice, std::shared_ptr<const AudioClip> clip, bool loop, uint64_t order);
  static void mixVoice(Voice& voice, float gain, float* out, int frames, int outputRate);
  static void advanceVoice(Voice& voice, double clipFrames);
  void record(int channel, const AudioClip& clip, bool once);
  void warnNoChannel(const char* action, int channel) const;

  mutable std::mutex mutex_;
  std::map<int, Channel> channels_;
  int nextId_ = 1;
  uint64_t startCounter_ = 0;

  std::mutex eventsMutex_;
  std::deque<SoundEvent> events_;
};

}  // namespace eng
