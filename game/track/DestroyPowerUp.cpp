#include "game/track/DestroyPowerUp.h"

#include "engine/core/registry.h"
#include "game/track/PickupPool.h"
#include "game/track/camera_pass.h"

namespace game {

void DestroyPowerUp::start() { invokeRepeating("CheckForCameraPosition", kCheckSeconds, kCheckSeconds); }

// A pickup taken again from its pool checks on the same beat as a fresh copy.
void DestroyPowerUp::onEnable() {
  if (!started()) return;
  cancelInvoke("CheckForCameraPosition");
  start();
}

void DestroyPowerUp::CheckForCameraPosition() {
  if (!passedByMainCamera(transform())) return;
  if (eng::Object* pickup = object().parent()) PickupPool::Release(*pickup);
}

void DestroyPowerUp::describe(eng::TypeBuilder<DestroyPowerUp>& t) {
  t.method("CheckForCameraPosition", &DestroyPowerUp::CheckForCameraPosition);
}

}  // namespace game
