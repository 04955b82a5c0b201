// The engine's sound: the clip bank (synthesised from data/sounds.json) and the mixer that
// turns the playing voices into PCM. Headless, the engine moves the voices on by each
// frame's time and the output is discarded; with a device attached (the window), the
// device's pull on the audio thread does that instead.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace eng {

class Mixer;
class ClipBank;

class AudioSystem {
 public:
  static constexpr const char* kSoundsFile = "sounds.json";

  explicit AudioSystem(std::string dataRoot);
  ~AudioSystem();

  Mixer& mixer() { return *mixer_; }
  // The clips of <dataRoot>/sounds.json, synthesised on first use so that engines which
  // never play a sound (most tests) pay nothing. A missing or bad file logs one error and
  // leaves the bank empty.
  ClipBank& clips();

  // Called by the engine once per frame with the frame's real time.
  void advance(double seconds);
  // The window sets this when its audio device pulls from the mixer.
  void setDeviceAttached(bool attached) { deviceAttached_ = attached; }

  // Readable names of channels (the owning object's path) for dumps and log lines. Names
  // outlive their channel, so clip starts of a channel removed since can still be named.
  void setChannelName(int channel, std::string name);
  std::string channelName(int channel) const;  // "channel <id>" when unnamed

 private:
  std::string dataRoot_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<ClipBank> clips_;
  std::map<int, std::string> channelNames_;
  bool deviceAttached_ = false;
  bool clipsLoaded_ = false;
};

}  // namespace eng
