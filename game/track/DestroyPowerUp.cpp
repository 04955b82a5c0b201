#include "game/track/DestroyPowerUp.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/scene/registry.h"

namespace game {

void DestroyPowerUp::start() { invokeRepeating("CheckForCameraPosition", kCheckSeconds, kCheckSeconds); }

void DestroyPowerUp::CheckForCameraPosition() {
  eng::Camera* cam = eng::Engine::get().render().mainCamera();
  if (!cam || transform().position().z >= cam->transform().position().z) return;
  if (eng::Object* pickup = object().parent()) eng::Engine::get().destroy(pickup);
}

void DestroyPowerUp::describe(eng::TypeBuilder<DestroyPowerUp>& t) {
  t.method("CheckForCameraPosition", &DestroyPowerUp::CheckForCameraPosition);
}

}  // namespace game
