/*
 * Claims the singleton and exposes the pool references to the scene by name; it makes no objects
 * itself. GenerateCoinsInBlock, for one, reaches coinPool through instance() and takes coins with
 * GetObject.
 */
#include "game/track/ObjectPoolingManager.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

void ObjectPoolingManager::awake() { claimInstance(); }

void ObjectPoolingManager::describe(eng::TypeBuilder<ObjectPoolingManager>& t) {
  t.field("coinPool", &ObjectPoolingManager::coinPool)
      .field("redTrainPool", &ObjectPoolingManager::redTrainPool)
      .field("greenTrainPool", &ObjectPoolingManager::greenTrainPool)
      .field("slantTrainPool", &ObjectPoolingManager::slantTrainPool)
      .field("smallBarigadePool", &ObjectPoolingManager::smallBarigadePool)
      .field("largeBarigadePool", &ObjectPoolingManager::largeBarigadePool);
}

}  // namespace game
