// The front end in a real window: a new player's start-up screen (consent, loading bar, tap
// to play), the first run's swipe prompt, and the ad test screen's banner and full-screen ad.
#include <gtest/gtest.h>

#include "tests/e2e/window_harness.h"

namespace {

using e2e::Region;
using e2e::Rgb;

// These tests pick out a screen element by its colour, and share() gives the part of a region that
// passes. The tolerances leave room for shading and smoothed edges, so a change to the colours in
// the game's data has to be followed here.
bool cream(Rgb c) { return c.distance({253, 246, 233}) < 20; }     // the consent panel
bool green(Rgb c) { return c.distance({47, 191, 113}) < 30; }      // accept and tap-to-play
bool gold(Rgb c) { return c.r > 220 && c.g > 180 && c.b < 110; }  // bar fill and prompts
bool dark(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 50; }

// The waits are tied to the loading bar. The first picture after consent is taken at 0.5 s, with
// the bar part filled; another 0.8 s brings the total to 1.3 s, past the one second that a hundred
// units need. The ad is closed before the next picture and before GotoNext, which would otherwise
// have the ad in front of them. The pictures are examined only after the run has ended.
TEST(FrontEndInAWindow, ConsentThenLoadingThenTapToPlayThenTheFirstRunsPrompt) {
  e2e::WindowSession s;
  auto run = s.run("wait 0.3\n"
                   "screenshot " + s.path("consent.png") + "\n"
                   "press OnOkButtonClicked\n"
                   "wait 0.5\n"
                   "screenshot " + s.path("loading.png") + "\n"
                   "wait 0.8\n"
                   "close-ad\n"
                   "wait 0.1\n"
                   "screenshot " + s.path("full.png") + "\n"
                   "press GotoNext\n"
                   "wait 1\n"
                   "press PlayButtonClicked\n"
                   "press GotoGamePlay\n"
                   "wait 4.5\n"
                   "screenshot " + s.path("prompt.png") + "\n"
                   "quit\n",
                   {"--data-root", e2e::gameDataRoot(), "--seed", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // A refused press leaves the exit code at zero, so the output lines have to be searched for
  // errors as well.
  for (auto& line : run.lines) EXPECT_FALSE(line.contains("error")) << line.dump();

  e2e::Picture consent = s.picture("consent.png"), loading = s.picture("loading.png"), full = s.picture("full.png"),
               prompt = s.picture("prompt.png");
  // Fatal, since the shares below mean nothing without a picture.
  ASSERT_FALSE(consent.empty() || loading.empty() || full.empty() || prompt.empty());
  EXPECT_GT(consent.share({60, 250, 480, 330}, cream), 0.6) << "the consent panel";
  EXPECT_GT(consent.share({140, 560, 400, 620}, green), 0.5) << "its accept button";
  // Half a second at a hundred units a second: about half the bar is filled.
  const Region bar{64, 696, 476, 724};
  // The wide bounds around one half allow for frame timing; the upper one also proves that the bar
  // was not full from the start.
  EXPECT_GT(loading.share(bar, gold), 0.3);
  EXPECT_LT(loading.share(bar, gold), 0.75);
  // The same region as before, so the rise from under 0.75 to over 0.95 is the bar filling up.
  EXPECT_GT(full.share(bar, gold), 0.95);
  EXPECT_GT(full.share({120, 815, 420, 885}, green), 0.5) << "tap to play";
  EXPECT_GT(prompt.share({200, 270, 340, 350}, gold), 0.25) << "the lane-change arrow over the track";
}

// The first picture is taken before either ad is asked for and serves as the baseline. The banner
// is then judged by what changed against it, so its own colours do not matter here.
TEST(FrontEndInAWindow, TheAdTestScreenDrawsTheBannerAndTheFullScreenAd) {
  e2e::WindowSession s;
  auto run = s.run("wait 1\n"
                   "screenshot " + s.path("screen.png") + "\n"
                   "press-path Canvas/Banner1\n"
                   "wait 0.3\n"
                   "screenshot " + s.path("banner.png") + "\n"
                   "press ShowGameStateAd(1)\n"
                   "wait 0.3\n"
                   "screenshot " + s.path("full.png") + "\n"
                   "quit\n",
                   {"--data-root", e2e::gameDataRoot(), "--scene", "Ad Test"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (auto& line : run.lines) EXPECT_FALSE(line.contains("error")) << line.dump();
  e2e::Picture screen = s.picture("screen.png"), banner = s.picture("banner.png"), full = s.picture("full.png");
  ASSERT_FALSE(screen.empty() || banner.empty() || full.empty());
  // The strip stops 40 pixels short of both sides, so the banner need not reach the picture's
  // edges.
  const Region strip{40, 900, 500, 950};
  EXPECT_GT(banner.differingShare(screen, strip), 0.8) << "the banner strip at the bottom";
  // The top 200 rows lie far from the banner's strip, so the dark pixels counted here cannot come
  // from the banner.
  EXPECT_GT(full.share({0, 0, 540, 200}, dark), 0.8) << "the full-screen ad covers the screen";
}

}  // namespace
