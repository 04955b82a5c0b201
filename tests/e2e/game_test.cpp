// The game itself in a real window: a new player gives consent, waits for the loading bar,
// closes the ad, and presses through the main menu into a run,
// swipes, and the pictures show the run (sky, track, score) moving on.
#include <gtest/gtest.h>

#include "tests/e2e/window_harness.h"

namespace {

using e2e::Region;
using e2e::Rgb;

constexpr Rgb kFogSky{184, 219, 250};  // the run's fog colour, which is also its sky

bool track(Rgb c) {
  // Ballast grey, sleeper brown and rail steel: warm greys, never sky blue or grass green.
  return c.b < 190 && c.g < c.r + 25 && c.b < c.g + 30 && !(c.g > c.r + 30 && c.g > c.b + 30);
}
bool light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

TEST(GameInAWindow, MenuThenARunWithSwipesShowsSkyTrackScoreAndMotion) {
  e2e::WindowSession s;
  auto run = s.run("wait 0.5\n"
                   "press OnOkButtonClicked\n"
                   "wait 1.2\n"
                   "close-ad\n"
                   "press GotoNext\n"
                   "wait 0.5\n"
                   "press PlayButtonClicked\n"
                   "press GotoGamePlay\n"
                   "wait 5.5\n"
                   "swipe left\n"
                   "wait 0.5\n"
                   "screenshot " + s.path("run.png") + "\n"
                   "wait 1\n"
                   "screenshot " + s.path("later.png") + "\n"
                   "swipe right\n"
                   "dump\n"
                   "quit\n",
                   {"--data-root", e2e::gameDataRoot(), "--seed", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (auto& line : run.lines) EXPECT_FALSE(line.contains("error")) << line.dump();

  e2e::Picture a = s.picture("run.png"), b = s.picture("later.png");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  // Between the pause button and the score panel the top of the picture is sky.
  EXPECT_LT(a.mean({140, 0, 205, 20}).distance(kFogSky), 12);
  // The runner runs on the track: the bottom centre is rails, sleepers and ballast.
  EXPECT_GT(a.share({170, 900, 370, 960}, track), 0.9);
  // The score panel holds its digits (light glyphs on the dark panel).
  EXPECT_GT(a.share({300, 30, 510, 95}, light), 0.05);
  // A second later the world has moved on.
  EXPECT_GT(a.differingShare(b, {0, 200, 540, 800}), 0.1);

  auto dumps = run.linesWith("score");
  ASSERT_FALSE(dumps.empty());
  EXPECT_GT(dumps.back()["score"].get<int>(), 0);
  EXPECT_EQ(dumps.back()["screen"], "HUDController");
}

}  // namespace
