// The follow camera: its offset from the start, the slow follow in the air, the fast one
// after the jetpack, and no movement off the run HUD.
#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/core/GameManager.h"
#include "game/runner/CameraFollowScript.h"
#include "tests/game/runner/runner_scene.h"

namespace runner_test {
namespace {

// Compares the follow camera with the runner while real frames pass. The fixture takes the camera
// from the loaded runner scene, and the tests then move the runner by swipe commands or by
// changing shared game state. Height checks subtract the camera's starting height of 9, so a
// result of 0 means it is back at ground level.
class CameraFollow : public RunnerScene {
 protected:
  game::CameraFollowScript* camera = nullptr;
  void SetUp() override {
    // Must come first: it loads the scene in which the camera is looked up.
    RunnerScene::SetUp();
    camera = te->find("Main Camera")->getComponent<game::CameraFollowScript>();
    ASSERT_NE(camera, nullptr);
  }
  eng::Vec3 cameraPos() const { return camera->transform().position(); }
};

TEST_F(CameraFollow, KeepsItsStartingOffsetBehindTheRunner) {
  EXPECT_FLOAT_EQ(camera->height, 9);
  EXPECT_FLOAT_EQ(camera->distance, -14);
  seconds(2);
  EXPECT_NEAR(cameraPos().z, player->transform().position().z - 14, 1e-3);
  EXPECT_NEAR(cameraPos().y, 9, 1e-4);
}

TEST_F(CameraFollow, EasesSidewaysAfterALaneChange) {
  player->LeftSwiped();
  seconds(0.5);
  EXPECT_FLOAT_EQ(player->transform().position().x, -3.5);
  EXPECT_LT(cameraPos().x, -0.5);
  EXPECT_GT(cameraPos().x, -2.5) << "slower than the runner";
  seconds(4);
  EXPECT_NEAR(cameraPos().x, -3.5, 0.01);
}

TEST_F(CameraFollow, FollowsAJumpSlowlyAndSettlesAtFiftyUnitsASecond) {
  player->UpSwiped();
  float runnerTop = 0, cameraTop = 0;
  while (player->hasJumpedFromGround) {
    frames(1);
    runnerTop = std::max(runnerTop, player->transform().position().y);
    cameraTop = std::max(cameraTop, cameraPos().y - 9);
  }
  EXPECT_GT(runnerTop, 6);
  EXPECT_GT(cameraTop, 1);
  EXPECT_LT(cameraTop, 0.6f * runnerTop) << "eases at 2 per second";
  float above = cameraPos().y - 9;
  // At 60 frames a second one step is 50/60, about 0.83 units. Starting higher than that
  // guarantees at least one full step in the loop below.
  ASSERT_GT(above, 50 * dt) << "still above its ground height when the runner lands";
  while (cameraPos().y - 9 > 1e-4f) {
    frames(1);
    float now = cameraPos().y - 9;
    // The last step covers just the remainder, so the camera stops at its ground height without
    // overshooting.
    EXPECT_NEAR(above - now, std::min(above, static_cast<float>(50 * dt)), 1e-3);
    above = now;
  }
}

TEST_F(CameraFollow, CatchesUpAtFiftyUnitsASecondRightAfterTheJetpack) {
  PowerFlags* powers = addPowerFlags();
  game::GameManager::Instance()->jumpHeight = 150;  // airborne and high, with the camera far below
  player->UpSwiped();
  seconds(0.3);
  float gap = player->transform().position().y - camera->currentBaseHeight;
  // Five steps of 0.83 add up to about 4.2 units, so a gap above 10 leaves room for full steps.
  ASSERT_GT(gap, 10);
  powers->isJetPackJustTurnedOff = true;
  float last = camera->currentBaseHeight;
  for (int i = 0; i < 5; ++i) {
    frames(1);
    EXPECT_NEAR(camera->currentBaseHeight - last, 50 * dt, 1e-3);
    last = camera->currentBaseHeight;
  }
}

TEST_F(CameraFollow, StandsStillOffTheRunHud) {
  // Changes the screen but not the run phase, which is why the runner keeps moving.
  game::GameManager::Instance()->currentState = game::GameState::GameOver;
  eng::Vec3 before = cameraPos();
  seconds(1);
  EXPECT_EQ(cameraPos(), before);
  EXPECT_GT(player->transform().position().z, 40) << "the runner itself still runs";
}

}  // namespace
}  // namespace runner_test
