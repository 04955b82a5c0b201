#include "engine/scene/registry.h"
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

void registerRunnerTypes() {
  auto& r = eng::Registry::get();
  r.add<SwipeControl>("SwipeControl");
  r.add<SwipeController>("SwipeController");
  r.add<DoubleTapScript>("DoubleTapScript").routine("DoubleTap", &DoubleTapScript::DoubleTap);
  r.add<KeyboardControl>("KeyboardControl");
  r.add<PlayerScript>("PlayerScript")
      .field("playerFBX", &PlayerScript::playerFBX)
      .field("players", &PlayerScript::players)
      .field("jetPackPlane", &PlayerScript::jetPackPlane)
      .field("jetPackObject", &PlayerScript::jetPackObject)
      .field("controller", &PlayerScript::controller)
      .field("currentLane", &PlayerScript::currentLane)
      .method("UpSwiped", &PlayerScript::UpSwiped)
      .method("DownSwiped", &PlayerScript::DownSwiped)
      .method("LeftSwiped", &PlayerScript::LeftSwiped)
      .method("RightSwiped", &PlayerScript::RightSwiped);
  r.add<PlayerAnimationController>("PlayerAnimationController")
      .method("PlayRunAnimation", &PlayerAnimationController::PlayRunAnimation)
      .method("girlsSittingOnUnicornAnim", &PlayerAnimationController::girlsSittingOnUnicornAnim)
      .method("OnUnicornRunDisable", &PlayerAnimationController::OnUnicornRunDisable);
  r.add<CameraFollowScript>("CameraFollowScript")
      .field("target", &CameraFollowScript::target)
      .field("horizontalSpeed", &CameraFollowScript::horizontalSpeed)
      .field("baseHeight", &CameraFollowScript::baseHeight);
  r.add<Player_Chaser>("Player_Chaser")
      .field("target", &Player_Chaser::target)
      .field("speed", &Player_Chaser::speed)
      .method("ChasePlayer", &Player_Chaser::ChasePlayer)
      .method("Jump", &Player_Chaser::Jump)
      .method("Slide", &Player_Chaser::Slide)
      .method("PlayRunAnim", &Player_Chaser::PlayRunAnim)
      .method("PickUpCharacter", &Player_Chaser::PickUpCharacter)
      .method("pick", &Player_Chaser::pick);
}

}  // namespace game
