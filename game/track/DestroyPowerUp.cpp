#include "game/track/DestroyPowerUp.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "game/track/PickupPool.h"

namespace game {

void DestroyPowerUp::start() { invokeRepeating("CheckForCameraPosition", kCheckSeconds, kCheckSeconds); }

// A pickup taken again from its pool checks on the same beat as a fresh copy.
void DestroyPowerUp::onEnable() {
  if (!started()) return;
  cancelInvoke("CheckForCameraPosition");
  start();
}

void DestroyPowerUp::CheckForCameraPosition() {
  eng::Camera* cam = eng::Engine::get().render().mainCamera();
  if (!cam || transform().position().z >= cam->transform().position().z) return;
  if (eng::Object* pickup = object().parent()) PickupPool::Release(*pickup);
}

void DestroyPowerUp::describe(eng::TypeBuilder<DestroyPowerUp>& t) {
  t.method("CheckForCameraPosition", &DestroyPowerUp::CheckForCameraPosition);
}

}  // namespace game
