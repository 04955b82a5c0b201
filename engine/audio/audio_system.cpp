/*
 * Owns the mixer and the clip bank, loads the bank on first request and keeps the channel names.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/clip_bank.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace eng {

AudioSystem::AudioSystem(std::string dataRoot)
    : dataRoot_(std::move(dataRoot)), mixer_(std::make_unique<Mixer>()), clips_(std::make_unique<ClipBank>()) {}

// Defined here because the header only forward-declares Mixer and ClipBank, and unique_ptr needs
// the full types to delete them.
AudioSystem::~AudioSystem() = default;

ClipBank& AudioSystem::clips() {
  if (!clipsLoaded_) {
    // Set before loading, so a failed load is not tried again on every call.
    clipsLoaded_ = true;
    if (dataRoot_.empty()) {
      logError("sounds: no data folder is set, so there are no clips (pass the data root to the engine)");
    } else {
      // loadFile reports a missing or broken file itself, once.
      clips_->loadFile(dataRoot_ + "/" + kSoundsFile);
    }
  }
  return *clips_;
}

void AudioSystem::advance(double seconds) {
  // With a device pulling, advancing here too would move the voices twice.
  if (!deviceAttached_) mixer_->advance(seconds);
}

void AudioSystem::setChannelName(int channel, std::string name) { channelNames_[channel] = std::move(name); }

std::string AudioSystem::channelName(int channel) const {
  auto it = channelNames_.find(channel);
  return it != channelNames_.end() ? it->second : cat("channel ", channel);
}

}  // namespace eng
