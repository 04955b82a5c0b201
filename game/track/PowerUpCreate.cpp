// GameManager's own pickup spawner (power-ups only, no letters); the run uses the HUD's.
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"
#include "game/track/PowerUpGenerator.h"

namespace game {

namespace {
constexpr float kPickupHeight = -1.2f;
constexpr float kPickupAheadOfCamera = 200;
}  // namespace

// Copies the template directly instead of going through PickupPool::Spawn, so PickupPool::Release
// will destroy this pickup rather than keep it for reuse.
void GameManager::PowerUpCreate() {
  int lane = eng::rng().range(0, 3);
  eng::Camera* cam = eng::Engine::get().render().mainCamera();
  // Without a main camera the distance counts from z 0: the pickup lands at 200, against 550 for a
  // camera at 350.
  float camZ = cam ? cam->transform().position().z : 0.0f;
  // pos is set before the generator is checked, so it changes even when no pickup is made.
  pos = {lanePosition(lane), kPickupHeight, camZ + kPickupAheadOfCamera};
  PowerUpGenerator* gen = PowerUpGenerator::instance();
  if (!gen || gen->powerUps.empty()) {
    eng::logWarning("GameManager.PowerUpCreate: no PowerUpGenerator with powerUps in the scene");
    return;
  }
  int pick = eng::rng().range(0, static_cast<int>(gen->powerUps.size()));
  if (const eng::Object* original = gen->powerUps[static_cast<size_t>(pick)].get())
    eng::Engine::get().instantiate(*original, pos, eng::Quat::identity());
}

}  // namespace game
