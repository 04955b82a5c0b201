#include "game/track/DestroyPointOnPlatform.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "game/track/PlatformManager.h"

namespace game {

void DestroyPointOnPlatform::start() { invokeRepeating("CheckForCameraPosition", kCheckSeconds, kCheckSeconds); }

void DestroyPointOnPlatform::CheckForCameraPosition() {
  eng::Camera* cam = eng::Engine::get().render().mainCamera();
  if (!cam || transform().position().z >= cam->transform().position().z) return;
  if (PlatformManager* platforms = PlatformManager::instance()) platforms->RePosition(object().parent());
}

void DestroyPointOnPlatform::describe(eng::TypeBuilder<DestroyPointOnPlatform>& t) {
  t.method("CheckForCameraPosition", &DestroyPointOnPlatform::CheckForCameraPosition);
}

}  // namespace game
