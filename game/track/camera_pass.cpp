#include "game/track/camera_pass.h"

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"

namespace game {

bool passedByMainCamera(const eng::Transform& t) {
  eng::Camera* cam = eng::Engine::get().render().mainCamera();
  // Written as the markers always tested it, so a position that is not a number counts as passed.
  return cam && !(t.position().z >= cam->transform().position().z);
}

}  // namespace game
