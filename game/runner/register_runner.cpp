/*
 * Enters the runner's components in the engine registry, all through one call to
 * registerRunnerTypes.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/runner/CameraFollowScript.h"
#include "game/runner/DoubleTapScript.h"
#include "game/runner/KeyboardControl.h"
#include "game/runner/PlayerAnimationController.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/Player_Chaser.h"
#include "game/runner/SwipeControl.h"
#include "game/runner/SwipeController.h"

namespace game {

// Each type is added under a string that is separate from its class name, so renaming a class does
// not change the name it is registered by.
void registerRunnerTypes() {
  auto& r = eng::Registry::get();
  r.add<SwipeControl>("SwipeControl");
  r.add<SwipeController>("SwipeController");
  r.add<DoubleTapScript>("DoubleTapScript");
  r.add<KeyboardControl>("KeyboardControl");
  r.add<PlayerScript>("PlayerScript");
  r.add<PlayerAnimationController>("PlayerAnimationController");
  r.add<CameraFollowScript>("CameraFollowScript");
  r.add<Player_Chaser>("Player_Chaser");
}

}  // namespace game
