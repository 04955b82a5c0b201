/*
 * Asks once a second, starting one second in, whether the main camera has passed this marker; from
 * then on it hands its parent object to PlatformManager::RePosition, which moves that platform to
 * the current spawnPoint.
 */
#include "game/track/DestroyPointOnPlatform.h"

#include "engine/core/registry.h"
#include "game/track/PlatformManager.h"
#include "game/track/camera_pass.h"

namespace game {

void DestroyPointOnPlatform::start() { invokeRepeating("CheckForCameraPosition", kCheckSeconds, kCheckSeconds); }

void DestroyPointOnPlatform::CheckForCameraPosition() {
  if (!passedByMainCamera(transform())) return;
  if (PlatformManager* platforms = PlatformManager::instance()) platforms->RePosition(object().parent());
}

void DestroyPointOnPlatform::describe(eng::TypeBuilder<DestroyPointOnPlatform>& t) {
  t.method("CheckForCameraPosition", &DestroyPointOnPlatform::CheckForCameraPosition);
}

}  // namespace game
