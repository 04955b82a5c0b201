/*
 * Adds both sound components to the engine's registry on the first call only; later calls return
 * at once.
 */
#include "engine/core/registry.h"
#include "game/audio/SoundManager.h"
#include "game/audio/_SoundManager.h"
#include "game/game_types.h"

namespace game {

void registerSoundTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = eng::Registry::get();
  r.add<SoundManager>("SoundManager");
  r.add<_SoundManager>("_SoundManager");
}

}  // namespace game
