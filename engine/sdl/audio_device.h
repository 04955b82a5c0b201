// The sound card: an SDL audio device whose callback pulls stereo float frames from the
// engine's mixer. With no device the game runs silent after one log line.
#pragma once

#include <cstdint>

namespace eng {
class AudioSystem;
}

namespace eng::sdl {

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool open(AudioSystem& audio);
  void close();
  // Stops pulling while the game is in the background (and starts again).
  void setPaused(bool paused);
  int sampleRate() const { return rate_; }

 private:
  static void callback(void* self, uint8_t* stream, int bytes);
  AudioSystem* audio_ = nullptr;
  uint32_t device_ = 0;
  int rate_ = 0;
  bool ownsSubsystem_ = false;
};

}  // namespace eng::sdl
