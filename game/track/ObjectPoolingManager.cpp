#include "game/track/ObjectPoolingManager.h"

#include "engine/core/engine.h"

namespace game {

void ObjectPoolingManager::awake() { claimInstance(); }

}  // namespace game
