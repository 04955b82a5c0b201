#include "game/track/camera_pass.h"

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"

namespace game {

bool passedByMainCamera(const eng::Transform& t) {
  eng::Camera* cam = eng::Engine::get().render().mainCamera();
  if (!cam) return false;
  // Keyed by the camera's serial, which no later component shares (an address may be
  // reused by another engine's camera), and by its transform's mark.
  struct Seen {
    uint64_t serial = 0, mark = 0;
    float z = 0;
  };
  static Seen seen;
  const eng::Transform& ct = cam->transform();
  const uint64_t serial = eng::ComponentHandle(cam).serial(), mark = ct.worldStamp();
  if (seen.serial != serial || seen.mark != mark) seen = {serial, mark, ct.position().z};
  return !(t.position().z >= seen.z);
}

}  // namespace game
