// The runner's movement: jumps, fast fall, the height and speed limits, lanes and rolls.
#include <algorithm>

#include "engine/anim/animation.h"
#include "game/core/GameManager.h"
#include "game/runner/run_state.h"
#include "tests/game/runner/runner_scene.h"

namespace runner_test {
namespace {

struct Flight {
  double peak = 0;
  double airSeconds = 0;
};

class JumpAtFrameRate : public RunnerScene, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // Set before startRun, which already runs frames with this step. The base SetUp is not called,
    // as it would start the run at the default rate.
    dt = 1.0 / GetParam();
    startRun();
  }
};

TEST_P(JumpAtFrameRate, RisesAboutSixPointSevenForAboutTwoThirdsOfASecond) {
  pointerGesture({0, 100});
  ASSERT_TRUE(player->hasJumpedFromGround);
  Flight f;
  for (int i = 0; i < GetParam() * 2 && player->hasJumpedFromGround; ++i) {
    frames(1);
    f.peak = std::max(f.peak, static_cast<double>(player->transform().position().y));
    if (player->transform().position().y > 0) f.airSeconds += dt;
  }
  EXPECT_FALSE(player->hasJumpedFromGround) << "landed";
  // Launch speed squared over twice gravity: 1600 / 240 is about 6.67 units.
  EXPECT_NEAR(f.peak, 40.0 * 40.0 / (2 * 120), 0.1);
  // Up and down at 40 units/s against a gravity of 120 takes 80 / 120, about 0.67 s. Time is
  // counted in whole frames, so the tolerance is one and a half frames: 0.025 s at 60 fps and 0.05
  // s at 30.
  EXPECT_NEAR(f.airSeconds, 2 * 40.0 / 120, 1.5 * dt);
  EXPECT_TRUE(game::clipPlayer(player->playerFBX)->isPlaying("Run")) << "a landing brings the run clip back";
}

INSTANTIATE_TEST_SUITE_P(Fps, JumpAtFrameRate, ::testing::Values(60, 30),
                         [](const auto& p) { return std::to_string(p.param) + "fps"; });

TEST_F(RunnerScene, ARollInTheAirFallsFastAndKeepsTheRollClipOnLanding) {
  player->UpSwiped();
  seconds(0.3);
  player->DownSwiped();
  EXPECT_FLOAT_EQ(player->gravity, 1000);
  int fallFrames = 0;
  while (player->hasJumpedFromGround && fallFrames < 60) {
    frames(1);
    ++fallFrames;
  }
  // At full speed a frame covers 80/60, about 1.33 units, so 6.6 units take about five frames; the
  // other two allow for gaining speed.
  EXPECT_LE(fallFrames, 7) << "from about 6.6 units at up to 80 units/s";
  EXPECT_FLOAT_EQ(player->gravity, 120) << "the landing restores gravity";
  EXPECT_TRUE(player->isRolling);
  EXPECT_TRUE(game::clipPlayer(player->playerFBX)->isPlaying("Roll"));
  seconds(1.0);
  EXPECT_FALSE(player->isRolling);
  EXPECT_TRUE(game::clipPlayer(player->playerFBX)->isPlaying("Run"));
}

TEST_F(RunnerScene, HeightStaysWithinTheCeilingAndFallsNoFasterThanEighty) {
  game::GameManager::Instance()->jumpHeight = 150;  // would climb far past the ceiling of 30
  player->UpSwiped();
  float top = 0, lowestSpeed = 0, fastestDrop = 0;
  float lastY = player->transform().position().y;
  for (int i = 0; i < 300 && player->hasJumpedFromGround; ++i) {
    frames(1);
    float y = player->transform().position().y;
    top = std::max(top, y);
    lowestSpeed = std::min(lowestSpeed, player->moveDirection.y);
    // Taken from positions, separately from moveDirection.y, so the limit is checked on the
    // distance really covered as well as on the stored speed.
    fastestDrop = std::max(fastestDrop, (lastY - y) / static_cast<float>(dt));
    lastY = y;
  }
  EXPECT_FLOAT_EQ(top, 30);
  EXPECT_FLOAT_EQ(lowestSpeed, -80);
  EXPECT_LE(fastestDrop, 80.001f);
  EXPECT_FALSE(player->hasJumpedFromGround);
}

TEST_F(RunnerScene, RunsForwardAtItsSpeed) {
  float z0 = player->transform().position().z;
  seconds(1);
  EXPECT_NEAR(player->transform().position().z - z0, 50, 0.01);
}

TEST_F(RunnerScene, ASecondLaneChangeRetargetsHalfWay) {
  player->RightSwiped();
  seconds(0.05);
  float mid = player->transform().position().x;
  EXPECT_NEAR(mid, 1.5, 0.01) << "30 units/s sideways";
  player->LeftSwiped();
  // The previous lane is the one the runner was heading for, although it had covered just 1.5 of
  // the 3.5 units.
  EXPECT_EQ(player->previousLane, 2);
  float furthest = mid;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    furthest = std::max(furthest, player->transform().position().x);
  }
  EXPECT_FLOAT_EQ(furthest, mid) << "turns back at once";
  EXPECT_FLOAT_EQ(player->transform().position().x, 0);
}

TEST_F(RunnerScene, LaneChangesStopAtTheOuterLanes) {
  player->LeftSwiped();
  player->LeftSwiped();
  EXPECT_EQ(player->currentLane, 0);
  // Still 1, so the refused second swipe left the lane history alone as well; recording it would
  // have made this 0.
  EXPECT_EQ(player->previousLane, 1);
  seconds(0.5);
  EXPECT_FLOAT_EQ(player->transform().position().x, -3.5);
}

struct RollCase {
  const char* name;
  bool laneChange;
  double rollingUntil;  // seconds after the roll
};

class RollLength : public RunnerScene, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollLength, EndsWithTheNextRunClipCall) {
  player->DownSwiped();
  seconds(0.1);
  if (GetParam().laneChange) player->LeftSwiped();
  // Starts at 0.1 to include the time already spent before the optional lane change. With the
  // change made at 0.1 s, an end at 0.3 s means the roll lasts about 0.2 s beyond it.
  double t = 0.1;
  while (player->isRolling && t < 2) {
    frames(1);
    t += dt;
  }
  EXPECT_NEAR(t, GetParam().rollingUntil, 1.5 * dt);
}

INSTANTIATE_TEST_SUITE_P(Cases, RollLength,
                         ::testing::Values(RollCase{"alone", false, 1.0}, RollCase{"cut_by_a_lane_change", true, 0.3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RunnerScene, JumpsAreIgnoredInTheAirAndAfterDeath) {
  player->UpSwiped();
  frames(5);
  float vy = player->moveDirection.y;
  player->UpSwiped();
  // No frame has passed since vy was read, so gravity cannot have changed it; a second launch
  // would have.
  EXPECT_FLOAT_EQ(player->moveDirection.y, vy);
  // Longer than the flight of about 0.67 s, so the runner is down before the phase changes and the
  // jump flag below can be true only through a new jump.
  seconds(1);
  game::Game::gameState = game::Game::GameState::GameOver;
  player->UpSwiped();
  player->LeftSwiped();
  player->DownSwiped();
  EXPECT_FALSE(player->hasJumpedFromGround);
  EXPECT_EQ(player->currentLane, 1);
  EXPECT_FALSE(player->isRolling);
}

TEST_F(RunnerScene, OutsideAPlayingRunCommandsSetTargetsButNothingMoves) {
  game::Game::gameState = game::Game::GameState::Start;
  eng::Vec3 before = player->transform().position();
  player->RightSwiped();
  seconds(0.5);
  EXPECT_EQ(player->currentLane, 2);
  EXPECT_EQ(player->transform().position(), before);
  game::Game::gameState = game::Game::GameState::Playing;
  seconds(0.5);
  // The lane chosen before the run was kept and is reached once the phase allows movement.
  EXPECT_FLOAT_EQ(player->transform().position().x, 3.5);
}

TEST_F(RunnerScene, TheJetpackLiftsTheRunnerWithoutGravityAndBlocksJumpsAndRolls) {
  PowerFlags* powers = addPowerFlags();
  powers->isJetpackEnabled = true;
  player->isJetPackActive = 1;
  player->speedBoostDueToJetPack = 2;
  // Marks the runner as airborne, so that the end of the flight can be recognised by this flag
  // being cleared.
  player->hasJumpedFromGround = true;
  frames(2);
  EXPECT_FLOAT_EQ(player->moveDirection.y, 80) << "0.8 x 2 x speed";
  EXPECT_FLOAT_EQ(player->moveDirection.z, 100);
  player->UpSwiped();
  player->DownSwiped();
  EXPECT_FALSE(player->isRolling);
  // At 80 units/s the ceiling of 30 is reached in under 0.4 s; the rest of the second shows that
  // the runner is held there.
  seconds(1);
  EXPECT_FLOAT_EQ(player->transform().position().y, 30);
  // Ends the jetpack by hand: the just-turned-off flag goes up as the lift and the speed boost are
  // withdrawn. The landing is then expected to clear that flag.
  powers->isJetpackEnabled = false;
  powers->isJetPackJustTurnedOff = true;
  player->isJetPackActive = 0;
  player->speedBoostDueToJetPack = 1;
  seconds(3);
  EXPECT_FALSE(player->hasJumpedFromGround) << "landed through the normal landing";
  EXPECT_FALSE(powers->isJetPackJustTurnedOff);
}

}  // namespace
}  // namespace runner_test
