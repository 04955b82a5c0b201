#include "game/track/ObjectPoolingManager.h"

#include "engine/core/engine.h"
#include "engine/core/statics.h"

namespace game {

eng::Ref<ObjectPoolingManager> ObjectPoolingManager::instance_;

namespace {
const bool kReset = [] {
  eng::registerStaticReset([] { ObjectPoolingManager::resetStatics(); });
  return true;
}();
}  // namespace

void ObjectPoolingManager::resetStatics() { instance_ = {}; }

ObjectPoolingManager* ObjectPoolingManager::instance() {
  return eng::cachedInstance(instance_);
}

void ObjectPoolingManager::awake() { instance_ = this; }

}  // namespace game
