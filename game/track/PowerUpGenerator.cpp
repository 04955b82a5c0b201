#include "game/track/PowerUpGenerator.h"

#include "engine/core/engine.h"

namespace game {

void PowerUpGenerator::awake() { claimInstance(); }

}  // namespace game
