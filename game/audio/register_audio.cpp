#include "engine/scene/registry.h"
#include "game/audio/SoundManager.h"
#include "game/audio/_SoundManager.h"
#include "game/game_types.h"

namespace game {

void registerSoundTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = eng::Registry::get();
  r.add<SoundManager>("SoundManager")
      .field("BGM", &SoundManager::BGM)
      .field("oneshot", &SoundManager::oneshot)
      .field("otherLoop", &SoundManager::otherLoop)
      .field("bgm", &SoundManager::bgm)
      .field("_buttonClickSound", &SoundManager::_buttonClickSound)
      .field("_deathSound", &SoundManager::_deathSound)
      .field("_objectPickUp", &SoundManager::_objectPickUp)
      .field("_coinsPickUp", &SoundManager::_coinsPickUp)
      .field("_SlideSound", &SoundManager::_SlideSound)
      .field("_jumpSound", &SoundManager::_jumpSound)
      .field("_highScoreSound", &SoundManager::_highScoreSound)
      .field("_hitCar", &SoundManager::_hitCar)
      .field("_Running", &SoundManager::_Running)
      .field("_Slide", &SoundManager::_Slide)
      .field("unicornPowerUpSound", &SoundManager::unicornPowerUpSound)
      .field("alphabetSound", &SoundManager::alphabetSound)
      .field("hitGirl", &SoundManager::hitGirl)
      .method("Play_BGM", &SoundManager::Play_BGM)
      .method("Play_OtherLoop", &SoundManager::Play_OtherLoop)
      .method("Play_OneShot", &SoundManager::Play_OneShot);
  r.add<_SoundManager>("_SoundManager")
      .field("isSoundOn", &_SoundManager::isSoundOn)
      .field("_audioSource", &_SoundManager::_audioSource)
      .field("BG_Source", &_SoundManager::BG_Source)
      .field("TickAudioSource", &_SoundManager::TickAudioSource)
      .field("_gameplaySounds", &_SoundManager::_gameplaySounds)
      .field("MenuSounds", &_SoundManager::MenuSounds)
      .field("_buttonClickSound", &_SoundManager::_buttonClickSound)
      .field("_deathSound", &_SoundManager::_deathSound)
      .field("_objectPickUp", &_SoundManager::_objectPickUp)
      .field("_coinsPickIp", &_SoundManager::_coinsPickIp)
      .field("_SlideSound", &_SoundManager::_SlideSound)
      .field("_jumpSound", &_SoundManager::_jumpSound)
      .field("_flying", &_SoundManager::_flying)
      .field("_hitCar", &_SoundManager::_hitCar)
      .field("_WaterFall", &_SoundManager::_WaterFall)
      .field("_Running", &_SoundManager::_Running)
      .field("_FallScreaming", &_SoundManager::_FallScreaming)
      .field("tickSound", &_SoundManager::tickSound)
      .method("MenuSound", &_SoundManager::MenuSound)
      .method("Play_Gameplay_Sound", &_SoundManager::Play_Gameplay_Sound)
      .method("Play_ButtonClick_Sound", &_SoundManager::Play_ButtonClick_Sound)
      .method("Play_LevelComplete_Sound", &_SoundManager::Play_LevelComplete_Sound)
      .method("Pause_Resume_GameplaySounds", &_SoundManager::Pause_Resume_GameplaySounds)
      .method("JumpSound", &_SoundManager::JumpSound)
      .method("SlideSound", &_SoundManager::SlideSound)
      .method("DeathSound", &_SoundManager::DeathSound)
      .method("FlyingSound", &_SoundManager::FlyingSound)
      .method("HitCarSound", &_SoundManager::HitCarSound)
      .method("ObjectPickUp", &_SoundManager::ObjectPickUp)
      .method("CoinPickUp", &_SoundManager::CoinPickUp)
      .method("FallingSound", &_SoundManager::FallingSound)
      .method("WaterFall", &_SoundManager::WaterFall)
      .method("TickSound", &_SoundManager::TickSound);
}

}  // namespace game
