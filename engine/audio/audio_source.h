// An audio channel on a scene object: the scene sets its clip (a name from sounds.json),
// volume, mute, loop and playOnAwake; game code plays, layers one-shots and stops it.
//
// Each source owns one mixer channel, made the first time it is needed (when it wakes, or
// when another component plays it before it woke) and removed when the source is
// destroyed. Playing needs the object active and the source enabled, as a disabled
// speaker makes no sound; disabling stops it. An unknown clip name is one warning per name
// and silence.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/clip.h"
#include "engine/core/object.h"

namespace eng {

class AudioSource : public Component {
 public:
  std::string clip;  // the main clip's name
  float volume = 1.0f;  // 0..1
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;

  // The current clip from its start on the main voice, replacing what that voice played.
  void play();
  // A clip layered on top of whatever plays; it never stops anything.
  void playOneShot(const std::string& clipName);
  // Silences the main voice and every one-shot.
  void stop();
  void setClip(const std::string& clipName) { clip = clipName; }
  void setVolume(float v);
  void setMute(bool m);
  void setLoop(bool l);
  bool isPlaying() const;

  // The mixer channel, 0 before the source has one.
  int channel() const { return channel_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool ensureChannel();
  bool canPlay(const char* what);
  void applySettings();
  // Warns once per unknown name; null for an unknown name.
  std::shared_ptr<const AudioClip> resolve(const std::string& clipName);

  int channel_ = 0;
  std::set<std::string, std::less<>> warnedClips_;
};

void registerAudioTypes();

}  // namespace eng
