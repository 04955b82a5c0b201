// The touch-only recognisers: SwipeController's one swipe per finger, DoubleTapScript's
// routine.
#include <optional>

#include "game/runner/DoubleTapScript.h"
#include "game/runner/SwipeController.h"
#include "tests/game/runner/runner_scene.h"

namespace runner_test {
namespace {

// Drives the two touch recognisers with a simulated finger. The helpers spread a touch over
// several frames, because the recognisers follow it from frame to frame. The recogniser under test
// is added to the player by the test or its fixture after the scene has started. Results are read
// from the player's lane, jump and roll state or from the stored unicorn stock.
class Touches : public RunnerScene {
 protected:
  // A finger down at the centre, moved by `travel` over a few frames, then lifted.
  void fingerSwipe(eng::Vec2 travel, int moveFrames = 3) {
    auto& in = te->input();
    in.touchDown(0, centre);
    frames(1);
    for (int i = 1; i <= moveFrames; ++i) {
      // The last step reaches the full travel, so lifting the finger adds no movement. A travel of
      // 99 pixels moves 33 per frame.
      in.touchMove(0, centre + travel * (static_cast<float>(i) / static_cast<float>(moveFrames)));
      frames(1);
    }
    in.touchUp(0, centre + travel);
    frames(1);
  }
  void fingerTap(double holdSeconds = 0.05) {
    auto& in = te->input();
    in.touchDown(0, centre);
    seconds(holdSeconds);
    in.touchUp(0, centre);
    frames(1);
  }
};

struct AxisCase {
  const char* name;
  eng::Vec2 travel;
  int startLane;
  int lane;
  bool jumped;
  bool rolling;
};

class SwipeControllerAxes : public Touches, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(SwipeControllerAxes, FireOnceByTheDominantAxis) {
  player->object().addComponent<game::SwipeController>();
  const AxisCase& c = GetParam();
  // The long swipe starts in lane 0 so that a repeat would show: it moves 100 pixels a frame, far
  // above the threshold, and a second command would carry the runner on to lane 2.
  player->currentLane = c.startLane;
  fingerSwipe(c.travel);
  EXPECT_EQ(player->currentLane, c.lane);
  EXPECT_EQ(player->hasJumpedFromGround, c.jumped);
  EXPECT_EQ(player->isRolling, c.rolling);
}

// 2 % of the 540-pixel screen is 10.8 pixels; the travels split into whole-pixel steps, so ties are exact.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeControllerAxes,
    ::testing::Values(AxisCase{"tie_goes_horizontal", {99, 99}, 1, 2, false, false},
                      AxisCase{"tie_left", {-99, -99}, 1, 0, false, false},
                      AxisCase{"up", {30, 99}, 1, 1, true, false},
                      AxisCase{"down", {-30, -99}, 1, 1, false, true},
                      AxisCase{"a_long_swipe_fires_once", {300, 0}, 0, 1, false, false},
                      AxisCase{"under_the_threshold", {9, 0}, 1, 1, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

class DoubleTaps : public Touches {
 protected:
  void SetUp() override {
    Touches::SetUp();
    // Touch input only: the pointer recogniser stays quiet.
    player->object().addComponent<game::DoubleTapScript>();
    setUnicornStock(3);
  }
};

TEST_F(DoubleTaps, AskOnceWhenTheFirstTapsRoutineEnds) {
  fingerTap();
  seconds(0.05);
  fingerTap();
  EXPECT_EQ(unicornStock(), 3) << "the ask waits 0.3 s after the first release";
  // Passes the end of the first routine but not that of a routine begun by the second tap, so the
  // later one-second wait is what would expose a second request.
  seconds(0.3);
  EXPECT_EQ(unicornStock(), 2);
  seconds(1);
  EXPECT_EQ(unicornStock(), 2) << "the second tap's routine was stopped";
}

TEST_F(DoubleTaps, SingleAndLongTapsDoNothing) {
  fingerTap();
  seconds(1);
  // Two holds of 0.25 s, close together: their length, not the gap, is what disqualifies them.
  fingerTap(0.25);
  seconds(0.05);
  fingerTap(0.25);
  seconds(1);
  EXPECT_EQ(unicornStock(), 3);
}

TEST_F(DoubleTaps, AreIgnoredAfterDeathAndDuringAUnicornRun) {
  PowerFlags* powers = addPowerFlags();
  powers->isUnicornRunPower = true;
  fingerTap();
  fingerTap();
  seconds(1);
  // Cleared before the phase changes, so the second pair of taps is stopped by the game being over
  // and not by the flag.
  powers->isUnicornRunPower = false;
  game::Game::gameState = game::Game::GameState::GameOver;
  fingerTap();
  fingerTap();
  seconds(1);
  EXPECT_EQ(unicornStock(), 3);
}

TEST_F(DoubleTaps, WaitWhileTheGameIsPaused) {
  fingerTap();
  fingerTap();
  // Both taps are complete by now, so what the pause holds up is the remaining wait. It runs on
  // scaled time: a second of frames at scale 0 does not advance it.
  te->setTimeScale(0);
  seconds(1);
  EXPECT_EQ(unicornStock(), 3);
  te->setTimeScale(1);
  seconds(0.35);
  EXPECT_EQ(unicornStock(), 2);
}

}  // namespace
}  // namespace runner_test
