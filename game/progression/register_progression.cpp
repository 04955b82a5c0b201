#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/progression/DoubleTapPowerController.h"

namespace game {

void registerProgressionTypes() {
  eng::Registry::get()
      .add<DoubleTapPowerController>("DoubleTapPowerController");
}

}  // namespace game
