/*
 * Plays clips on three audio sources. Each play method asks channel() for its source and does
 * nothing more when that returns null, so a scene with a missing source loses the sound but keeps
 * running. Music and loop put the clip on the source itself, while a one-shot stops the source and
 * hands it the clip for a single play.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

// Resolves the handle on each call, since a source can disappear after the scene was set up. field
// and operation only feed the warning, which comes once per attempt: two Play_BGM calls on an
// unset BGM log two lines.
eng::AudioSource* SoundManager::channel(const eng::Ref<eng::AudioSource>& ref, const char* field,
                                        const char* operation) const {
  eng::AudioSource* source = ref.get();
  if (!source)
    eng::logWarning("SoundManager on \"", object().path(), "\": its ", field, " channel is not set or gone; ", operation,
                    " skipped");
  return source;
}

void SoundManager::Play_BGM(const std::string& clip) {
  if (eng::AudioSource* source = channel(BGM, "BGM", "Play_BGM")) {
    source->setClip(clip);
    source->play();
  }
}

void SoundManager::Play_OtherLoop(const std::string& clip) {
  if (eng::AudioSource* source = channel(otherLoop, "otherLoop", "Play_OtherLoop")) {
    source->setClip(clip);
    source->play();
  }
}

void SoundManager::Play_OneShot(const std::string& clip) {
  if (eng::AudioSource* source = channel(oneshot, "oneshot", "Play_OneShot")) {
    // Without this stop the new clip would sound on top of the one still playing.
    source->stop();
    source->playOneShot(clip);
  }
}

void SoundManager::describe(eng::TypeBuilder<SoundManager>& t) {
  t.field("BGM", &SoundManager::BGM)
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
}

}  // namespace game
