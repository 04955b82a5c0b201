#include "game/track/PowerUpGenerator.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace game {

void PowerUpGenerator::awake() { claimInstance(); }

void PowerUpGenerator::describe(eng::TypeBuilder<PowerUpGenerator>& t) {
  t.field("powerUps", &PowerUpGenerator::powerUps);
}

}  // namespace game
