// The game's sound service: three channels (music, one-shot effects, a loop) and the clips
// the rest of the game plays by name. The channels are AudioSources and the clips are clip
// names of sounds.json, all set in the scene.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class SoundManager : public eng::Component, public eng::Singleton<SoundManager> {
 public:
  static void describe(eng::TypeBuilder<SoundManager>& t);
  eng::Ref<eng::AudioSource> BGM;
  eng::Ref<eng::AudioSource> oneshot;
  eng::Ref<eng::AudioSource> otherLoop;

  std::string bgm;
  std::string _buttonClickSound;
  std::string _deathSound;
  std::string _objectPickUp;
  std::string _coinsPickUp;
  std::string _SlideSound;
  std::string _jumpSound;
  std::string _highScoreSound;
  std::string _hitCar;
  std::string _Running;
  std::string _Slide;
  std::string unicornPowerUpSound;
  std::string alphabetSound;
  std::string hitGirl;

  // The stored instance, or the first SoundManager of the scene when none is stored.

  // Puts the clip on BGM and plays it from the start.
  void Play_BGM(const std::string& clip);
  // Puts the clip on otherLoop and plays it from the start.
  void Play_OtherLoop(const std::string& clip);
  // Stops whatever oneshot plays, then plays the clip once: a new effect cuts off the last.
  void Play_OneShot(const std::string& clip);

 private:
  eng::AudioSource* channel(const eng::Ref<eng::AudioSource>& ref, const char* field, const char* operation) const;
};

}  // namespace game
