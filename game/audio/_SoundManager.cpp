/*
 * Plays music on BG_Source, effects on _audioSource and ticks on TickAudioSource. The play
 * operations pick a source and a clip and go through fromStart or once, which both resolve the
 * source with channel(). A missing source costs a warning and that one sound. The effects share a
 * single source, so what one operation does to it, such as muting it or replacing its clip,
 * touches the others too.
 */
#include "game/audio/_SoundManager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

// Menu music starts here without being asked for, so a caller wanting the gameplay clip must call
// Play_Gameplay_Sound after this has run; the music of an earlier call would be replaced.
void _SoundManager::awake() {
  claimInstance();
  MenuSound();
}

// Handles are resolved at each use, and the field name serves only the warning. Callers must test
// the result, which is null for an unset or vanished source.
eng::AudioSource* _SoundManager::channel(const eng::Ref<eng::AudioSource>& ref, const char* field) const {
  eng::AudioSource* source = ref.get();
  if (!source)
    eng::logWarning("_SoundManager on \"", object().path(), "\": its ", field, " channel is not set or gone; skipped");
  return source;
}

void _SoundManager::fromStart(const eng::Ref<eng::AudioSource>& ref, const char* field, const std::string& clip) {
  if (eng::AudioSource* source = channel(ref, field)) {
    source->setClip(clip);
    source->play();
  }
}

void _SoundManager::once(const eng::Ref<eng::AudioSource>& ref, const char* field, const std::string& clip) {
  if (eng::AudioSource* source = channel(ref, field)) source->playOneShot(clip);
}

// Shares BG_Source with the gameplay music, so starting either one replaces the other.
void _SoundManager::MenuSound() { fromStart(BG_Source, "BG_Source", MenuSounds); }
void _SoundManager::Play_Gameplay_Sound() { fromStart(BG_Source, "BG_Source", _gameplaySounds); }
void _SoundManager::Play_ButtonClick_Sound() { once(_audioSource, "_audioSource", _buttonClickSound); }

void _SoundManager::Play_LevelComplete_Sound() {
  if (eng::AudioSource* source = channel(_audioSource, "_audioSource")) source->stop();
  fromStart(_audioSource, "_audioSource", _jumpSound);
}

// Muting leaves both clips assigned, so passing false brings the sound back without choosing a
// clip again. The two sources are handled separately, so a missing one does not keep the other
// from being muted. TickAudioSource is not touched.
void _SoundManager::Pause_Resume_GameplaySounds(bool isPaused) {
  if (eng::AudioSource* source = channel(_audioSource, "_audioSource")) source->setMute(isPaused);
  if (eng::AudioSource* source = channel(BG_Source, "BG_Source")) source->setMute(isPaused);
}

// Jump and slide go through fromStart, so each takes over the clip of the effects source; the
// effects below that use once leave that clip in place.
void _SoundManager::JumpSound() { fromStart(_audioSource, "_audioSource", _jumpSound); }
void _SoundManager::SlideSound() { fromStart(_audioSource, "_audioSource", _SlideSound); }
void _SoundManager::DeathSound() { once(_audioSource, "_audioSource", _deathSound); }
void _SoundManager::FlyingSound() { once(_audioSource, "_audioSource", _flying); }
void _SoundManager::HitCarSound() { once(_audioSource, "_audioSource", _hitCar); }
void _SoundManager::ObjectPickUp() { once(_audioSource, "_audioSource", _objectPickUp); }
void _SoundManager::CoinPickUp() { once(_audioSource, "_audioSource", _coinsPickIp); }
void _SoundManager::FallingSound() { once(_audioSource, "_audioSource", _FallScreaming); }

// The clip of FallingSound and the _WaterFall clip start together on one source, which works
// because once layers clips instead of replacing them. With the source missing, the warning
// appears twice.
void _SoundManager::WaterFall() {
  once(_audioSource, "_audioSource", _FallScreaming);
  once(_audioSource, "_audioSource", _WaterFall);
}

void _SoundManager::TickSound() { once(TickAudioSource, "TickAudioSource", tickSound); }

void _SoundManager::describe(eng::TypeBuilder<_SoundManager>& t) {
  t.field("isSoundOn", &_SoundManager::isSoundOn)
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
