// The pointer recogniser: angle bands, the swipe distance, taps towards the unicorn request.
#include <cmath>
#include <optional>

#include "game/core/GameManager.h"
#include "game/runner/SwipeControl.h"
#include "tests/game/runner/runner_scene.h"

namespace runner_test {
namespace {

using game::SwipeDirection;

// What the runner shows of the command it got.
std::optional<SwipeDirection> commandSeen(const game::PlayerScript& p) {
  // Lanes are tested first, so a sideways command wins over a jump or roll. The answer is
  // meaningful for a runner that began in the middle lane and was given a single command.
  if (p.currentLane == 0) return SwipeDirection::Left;
  if (p.currentLane == 2) return SwipeDirection::Right;
  if (p.hasJumpedFromGround) return SwipeDirection::Up;
  if (p.isRolling) return SwipeDirection::Down;
  return std::nullopt;
}

// A row without an expected direction is a swipe that gets dropped, and must leave exactly one
// error line carrying its angle.
struct Band {
  const char* name;
  eng::Vec2 travel;  // pixels, y up
  std::optional<SwipeDirection> expected;
  float loggedAngle = 0;  // for a dropped swipe
};

// Builds a 100-pixel swipe measured from the leftward direction: 0 degrees is left, 90 is straight
// up or down and 180 is right. For example, 50 degrees downwards gives about (-64.3, -76.6).
eng::Vec2 atAngleToLeft(double degrees, bool up) {
  double r = degrees * 3.14159265358979323846 / 180.0;
  return {static_cast<float>(-std::cos(r) * 100), static_cast<float>((up ? 1 : -1) * std::sin(r) * 100)};
}

class SwipeBands : public RunnerScene, public ::testing::WithParamInterface<Band> {};

TEST_P(SwipeBands, GiveTheirCommandOrAnErrorLine) {
  const Band& b = GetParam();
  pointerGesture(b.travel);
  EXPECT_EQ(commandSeen(*player), b.expected);
  std::vector<std::string> errors = errorLines();
  if (b.expected) {
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
  } else {
    // Stops the test here if the count is wrong, since the next check reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NEAR(std::stof(errors[0]), b.loggedAngle, 0.01) << "the line names the angle: " << errors[0];
  }
}

// The two halves differ. Upwards, the rows go from left to up at 45 degrees and to right at 135.
// Downwards, 45 and 50 are dropped and 67.5 already counts as down. The rows at exactly 45 and 135
// use whole coordinates, because sine and cosine rounding could push them across the edge.
INSTANTIATE_TEST_SUITE_P(
    Angles, SwipeBands,
    ::testing::Values(Band{"left_0", {-100, 0}, SwipeDirection::Left},
                      Band{"up_44_9", atAngleToLeft(44.9, true), SwipeDirection::Left},
                      Band{"down_44_9", atAngleToLeft(44.9, false), SwipeDirection::Left},
                      Band{"up_45", {-100, 100}, SwipeDirection::Up},
                      Band{"down_45", {-100, -100}, std::nullopt, 45},
                      Band{"down_50", atAngleToLeft(50, false), std::nullopt, 50},
                      Band{"down_67_5", atAngleToLeft(67.5, false), SwipeDirection::Down},
                      Band{"up_90", {0, 100}, SwipeDirection::Up},
                      Band{"down_90", {0, -100}, SwipeDirection::Down},
                      Band{"up_134_9", atAngleToLeft(134.9, true), SwipeDirection::Up},
                      Band{"down_134_9", atAngleToLeft(134.9, false), SwipeDirection::Down},
                      Band{"up_135", {100, 100}, SwipeDirection::Right},
                      Band{"down_135", {100, -100}, SwipeDirection::Right},
                      Band{"right_180", {100, 0}, SwipeDirection::Right}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RunnerScene, ASwipeNeedsTwentyPixels) {
  pointerGesture({-19.9f, 0});
  EXPECT_EQ(player->currentLane, 1) << "19.9 pixels is a tap";
  pointerGesture({-20, 0});
  EXPECT_EQ(player->currentLane, 0);
}

TEST_F(RunnerScene, APressShorterThanATapStillSwipesButNeverCounts) {
  setUnicornStock(3);
  // Three presses, where two counted taps would already be enough to use up a run.
  for (int i = 0; i < 3; ++i) pointerGesture({0, 0}, 0.028);
  EXPECT_EQ(unicornStock(), 3) << "0.028 s presses are not taps";
  pointerGesture({-100, 0}, 0.028);
  EXPECT_EQ(player->currentLane, 0);
  // Works as a probe: had any of the four short presses been counted, this tap would be the second
  // and the stock would fall to 2.
  tap();
  EXPECT_EQ(unicornStock(), 3) << "one counted tap so far";
}

TEST_F(RunnerScene, TwoTapsAnyTimeApartAskForAUnicornRunOnce) {
  setUnicornStock(3);
  tap();
  // The count does not expire, so the next tap still completes the pair after a long pause.
  seconds(3);
  EXPECT_EQ(unicornStock(), 3);
  tap();
  EXPECT_EQ(unicornStock(), 2);
  tap();
  EXPECT_EQ(unicornStock(), 2) << "the count starts again";
}

TEST_F(RunnerScene, ATapThenASwipeAsksOnTheSwipesReleaseAndStillSwipes) {
  setUnicornStock(3);
  tap();
  // The release counts as the second tap although the pointer travelled far enough to swipe, so
  // one gesture has both effects.
  pointerGesture({100, 0});
  EXPECT_EQ(unicornStock(), 2);
  EXPECT_EQ(player->currentLane, 2);
}

TEST_F(RunnerScene, ASwipeBetweenTapsStartsTheCountAgain) {
  setUnicornStock(3);
  // Leaves no count behind, so the tap after it is a first tap and asks for nothing.
  pointerGesture({100, 0});
  tap();
  EXPECT_EQ(unicornStock(), 3);
}

TEST_F(RunnerScene, TapsDuringAUnicornRunKeepCountingAndAskOnceItEnds) {
  setUnicornStock(3);
  PowerFlags* powers = addPowerFlags();
  powers->isUnicornRunPower = true;
  tap();
  tap();
  tap();
  EXPECT_EQ(unicornStock(), 3);
  powers->isUnicornRunPower = false;
  // A single tap is enough, because the count built up during the unicorn run was kept.
  tap();
  EXPECT_EQ(unicornStock(), 2);
}

TEST_F(RunnerScene, PointerIsIgnoredOffTheRunHudAndOutsideAPlayingRun) {
  game::GameManager::Instance()->currentState = game::GameState::GameOver;
  pointerGesture({-100, 0});
  game::GameManager::Instance()->currentState = game::GameState::HUDController;
  // Now the screen is right and the phase is wrong, so each condition is tried alone. The player
  // itself accepts lane commands in this phase, so an unchanged lane shows that the recogniser
  // held the swipe back.
  game::Game::gameState = game::Game::GameState::Start;
  pointerGesture({-100, 0});
  EXPECT_EQ(player->currentLane, 1);
}

}  // namespace
}  // namespace runner_test
