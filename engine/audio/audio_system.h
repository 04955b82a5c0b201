// The engine's sound: the clip bank and the mixer, and the audio channels of the scene.
#pragma once

#include <string>

namespace eng {

class AudioSystem {
 public:
  explicit AudioSystem(std::string dataRoot);
  ~AudioSystem();
  // Headless runs move the voices on by the frame's time; with a device attached the
  // device's pull does that instead.
  void advance(double seconds);

 private:
  std::string dataRoot_;
};

}  // namespace eng
