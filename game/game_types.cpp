#include "game/game_types.h"

namespace game {

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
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
