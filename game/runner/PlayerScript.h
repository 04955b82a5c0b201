// The runner: forward along +z, three lanes, jump, roll, fast fall, jetpack flight, all
// through the character controller. Move commands come from the swipe recognisers.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/physics/colliders.h"
#include "game/runner/runner_model.h"

namespace game {

// Holds the runner's movement state in public fields and takes moves through four swipe commands,
// which SwipeControl and SwipeController call on the singleton instance. Player_Chaser also writes
// here: it sets speed from the score while it is close to its target. The fall, climb and roll
// constants are aliases of those in runner_model.h, so a change there reaches this class too.
class PlayerScript : public eng::Component, public eng::Singleton<PlayerScript> {
 public:
  static void describe(eng::TypeBuilder<PlayerScript>& t);
  static constexpr float kTerminalFallSpeed = runner::kTerminalFallSpeed;
  static constexpr float kJetPackClimbFactor = runner::kJetPackClimbFactor;
  static constexpr float kFastFallGravity = runner::kFastFallGravity;
  static constexpr double kRunClipAfterLaneChangeSeconds = 0.2;
  static constexpr double kRollSeconds = runner::kRollSeconds;

  eng::Transform* myTransform = nullptr;
  eng::ObjRef playerFBX;
  std::vector<eng::ObjRef> players;
  std::vector<eng::ObjRef> jetPackPlane;
  eng::ObjRef jetPackObject;
  eng::Ref<eng::CharacterController> controller;
  float speed = 0;
  bool isGrounded = false;
  // Starts at 1, the number BlockScript gives its centre lane; 0 is left and 2 is right.
  int currentLane = 1;
  int previousLane = 1;
  int isJetPackActive = 0;
  float speedBoostDueToJetPack = 1;
  bool isRolling = false;
  float gravity = 0;
  eng::Vec3 moveDirection{};
  bool hasJumpedFromGround = false;
  bool jumpJustPressed = false;

  void awake() override;
  void start() override;
  void update() override;

  void UpSwiped();
  void DownSwiped();
  void LeftSwiped();
  void RightSwiped();

 private:
  void changeLane(int step);
  void moveSound();
};

}  // namespace game
