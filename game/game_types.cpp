/*
 * Runs the registration of each subsystem once per process.
 */
#include "game/game_types.h"

#include "game/track/track_mesh.h"

namespace game {

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a nested call would return at once instead of registering
  // twice.
  done = true;
  registerTrackModel();
  registerCoreTypes();
  registerNavigationTypes();
  registerAdsTypes();
  registerSoundTypes();
  registerRunnerTypes();
  registerTrackTypes();
  registerGameplayTypes();
  registerHudTypes();
  registerScreenTypes();
  registerGameOverTypes();
  registerProgressionTypes();
}

}  // namespace game
