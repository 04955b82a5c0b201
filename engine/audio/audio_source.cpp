/*
 * Connects a scene component to a channel in the mixer of the world's AudioSystem. Playing first
 * checks that the object is active and the source enabled, then makes sure a channel exists, looks
 * the clip up by name and hands it to the mixer. The public fields hold the settings, and setters
 * pass them on only once there is a channel. channel_ is 0 whenever the source has none, and the
 * code tests that before using the mixer.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

namespace {
Mixer& mixer() { return World::get().service<AudioSystem>().mixer(); }
}  // namespace

bool AudioSource::ensureChannel() {
  if (channel_ != 0) return true;
  // Templates are never heard; only sources in the live world get a channel.
  if (object().isAsset() || !World::exists()) return false;
  channel_ = mixer().createChannel();
  World::get().service<AudioSystem>().setChannelName(channel_, object().path());
  // Settings made before the channel existed reach the mixer here.
  applySettings();
  return true;
}

void AudioSource::applySettings() {
  // The comparison also turns NaN into 0, which clamp alone would let through. The cleaned value
  // is written back to the field.
  volume = std::clamp(volume >= 0.0f ? volume : 0.0f, 0.0f, 1.0f);
  mixer().setVolume(channel_, volume);
  mixer().setMuted(channel_, mute);
  mixer().setLoop(channel_, loop);
}

bool AudioSource::canPlay(const char* what) {
  if (!object().activeInHierarchy() || !enabled()) {
    logWarning("audio: ", what, " on \"", object().path(), "\", whose AudioSource is inactive or disabled; nothing played");
    return false;
  }
  return ensureChannel();
}

std::shared_ptr<const AudioClip> AudioSource::resolve(const std::string& clipName) {
  auto found = World::get().service<AudioSystem>().clips().find(clipName);
  // insert reports true only for a name not seen before, so repeated plays of a missing clip log
  // once per source.
  if (!found && warnedClips_.insert(clipName).second) {
    if (clipName.empty())
      logWarning("audio: \"", object().path(), "\" was asked to play with no clip set; set its clip in the scene");
    else
      logWarning("audio: \"", object().path(), "\" has no clip named \"", clipName,
                 "\" in sounds.json; it stays silent (check the name)");
  }
  return found;
}

void AudioSource::play() {
  if (!canPlay("play")) return;
  // The loop flag goes along with the main voice; playOneShot passes none.
  if (auto c = resolve(clip)) mixer().play(channel_, std::move(c), loop);
}

void AudioSource::playOneShot(const std::string& clipName) {
  if (!canPlay("playOneShot")) return;
  if (auto c = resolve(clipName)) mixer().playOnce(channel_, std::move(c));
}

void AudioSource::stop() {
  if (channel_ != 0) mixer().stop(channel_);
}

void AudioSource::setVolume(float v) {
  volume = v;
  // Goes through applySettings for its range check. Without a channel the raw value stays in the
  // field until one is made.
  if (channel_ != 0) applySettings();
}

void AudioSource::setMute(bool m) {
  mute = m;
  if (channel_ != 0) mixer().setMuted(channel_, mute);
}

void AudioSource::setLoop(bool l) {
  loop = l;
  if (channel_ != 0) mixer().setLoop(channel_, loop);
}

bool AudioSource::isPlaying() const { return channel_ != 0 && mixer().isPlaying(channel_); }

void AudioSource::awake() { ensureChannel(); }

void AudioSource::onEnable() {
  // Names the channel again because the object's path may have changed since the channel was
  // created.
  if (ensureChannel()) World::get().service<AudioSystem>().setChannelName(channel_, object().path());
  // Runs on every enable, so a source switched off and on again restarts its clip from the
  // beginning.
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  if (channel_ != 0) mixer().removeChannel(channel_);
  // Back to 0 so that later stop or setter calls skip the removed channel.
  channel_ = 0;
}

void registerAudioTypes() {
  Registry::get()
      .add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("mute", &AudioSource::mute)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop)
      .method("playOneShot", &AudioSource::playOneShot)
      .method("setClip", &AudioSource::setClip)
      .method("setVolume", &AudioSource::setVolume)
      .method("setMute", &AudioSource::setMute);
}

}  // namespace eng
