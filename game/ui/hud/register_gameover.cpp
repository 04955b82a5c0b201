/*
 * Adds the game-over panel and the countdown label to the engine registry by name.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/ui/hud/GameOverPannel.h"
#include "game/ui/hud/_Timer.h"

namespace game {

void registerGameOverTypes() {
  auto& r = eng::Registry::get();
  r.add<GameOverPannel>("GameOverPannel");
  r.add<_Timer>("_Timer");
}

}  // namespace game
