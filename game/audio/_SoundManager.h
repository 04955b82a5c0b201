// A second, independent sound component: plays the menu music when it is created and
// offers a row of sound operations for the scenes' buttons and events. Its channels and
// clips (clip names of sounds.json) are set in the scene.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class _SoundManager : public eng::Component, public eng::Singleton<_SoundManager> {
 public:
  static void describe(eng::TypeBuilder<_SoundManager>& t);
  bool isSoundOn = true;  // not used by the operations
  eng::Ref<eng::AudioSource> _audioSource;     // effects
  eng::Ref<eng::AudioSource> BG_Source;        // music
  eng::Ref<eng::AudioSource> TickAudioSource;  // ticks

  std::string _gameplaySounds;
  std::string MenuSounds;
  std::string _buttonClickSound;
  std::string _deathSound;
  std::string _objectPickUp;
  std::string _coinsPickIp;
  std::string _SlideSound;
  std::string _jumpSound;
  std::string _flying;
  std::string _hitCar;
  std::string _WaterFall;
  std::string _Running;
  std::string _FallScreaming;
  std::string tickSound;

  // Set when the component is created; found in the scene if that one is gone.

  void MenuSound();
  void Play_Gameplay_Sound();
  void Play_ButtonClick_Sound();
  void Play_LevelComplete_Sound();
  void Pause_Resume_GameplaySounds(bool isPaused);
  void JumpSound();
  void SlideSound();
  void DeathSound();
  void FlyingSound();
  void HitCarSound();
  void ObjectPickUp();
  void CoinPickUp();
  void FallingSound();
  void WaterFall();
  void TickSound();

  void awake() override;

 private:
  eng::AudioSource* channel(const eng::Ref<eng::AudioSource>& ref, const char* field) const;
  // "From the start" replaces the channel's clip; "once" layers the clip over it.
  void fromStart(const eng::Ref<eng::AudioSource>& ref, const char* field, const std::string& clip);
  void once(const eng::Ref<eng::AudioSource>& ref, const char* field, const std::string& clip);

};

}  // namespace game
