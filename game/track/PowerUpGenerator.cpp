/*
 * Claims the singleton through which GameManager::PowerUpCreate finds the templates set in the
 * scene.
 */
#include "game/track/PowerUpGenerator.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

void PowerUpGenerator::awake() { claimInstance(); }

void PowerUpGenerator::describe(eng::TypeBuilder<PowerUpGenerator>& t) {
  t.field("powerUps", &PowerUpGenerator::powerUps);
}

}  // namespace game
