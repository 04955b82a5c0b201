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
  if (ObjectPoolingManager* m = instance_.get(); m && !m->object().pendingDestroy()) return m;
  instance_ = eng::Engine::get().findObjectOfType<ObjectPoolingManager>(true);
  return instance_.get();
}

void ObjectPoolingManager::awake() { instance_ = this; }

}  // namespace game
