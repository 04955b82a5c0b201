#include "game/audio/SoundManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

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
    source->stop();
    source->playOneShot(clip);
  }
}

}  // namespace game
