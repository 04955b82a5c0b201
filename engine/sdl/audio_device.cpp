/*
 * Opens SDL's default sound output and lets SDL pull mixed frames through callback(), which runs
 * on SDL's own audio thread. The AudioSystem must outlive the open device, and close() may be
 * called more than once.
 */
#include "engine/sdl/audio_device.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace eng::sdl {

AudioDevice::~AudioDevice() { close(); }

void AudioDevice::callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<AudioDevice*>(self);
  // A frame is two floats, 8 bytes, so 8192 bytes ask for 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  d->audio_->mixer().mix(reinterpret_cast<float*>(stream), frames, d->rate_);
}

bool AudioDevice::open(AudioSystem& audio) {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning("no sound: the audio system does not start (", SDL_GetError(), "); the game runs silent");
    return false;
  }
  ownsSubsystem_ = true;
  audio_ = &audio;
  SDL_AudioSpec want, have;
  SDL_zero(want);
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  // Only the rate and buffer size may differ from the request; SDL converts the rest, so
  // callback() can count on stereo floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (!device_) {
    logWarning("no sound: no audio device (", SDL_GetError(), "); the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  // SDL opens devices paused, so rate_ is set before the first callback reads it.
  rate_ = have.freq;
  audio.setDeviceAttached(true);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::setPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
    if (audio_) audio_->setDeviceAttached(false);
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
}

}  // namespace eng::sdl
