#include "game/track/DestroyObstacle.h"

#include "engine/core/registry.h"
#include "game/track/camera_pass.h"

namespace game {

// Each reuse of the obstacle starts a fresh test; the cancel on disable keeps the tests of
// earlier uses from piling up (timed calls outlive their object's activity).
void DestroyObstacle::onEnable() { invokeRepeating("CheckForCameraPosition", kFirstCheckSeconds, kCheckSeconds); }

void DestroyObstacle::onDisable() { cancelInvoke("CheckForCameraPosition"); }

void DestroyObstacle::CheckForCameraPosition() {
  if (!passedByMainCamera(transform())) return;
  if (eng::Object* obstacle = object().parent()) obstacle->setActive(false);
}

void DestroyObstacle::describe(eng::TypeBuilder<DestroyObstacle>& t) {
  t.method("CheckForCameraPosition", &DestroyObstacle::CheckForCameraPosition);
}

}  // namespace game
