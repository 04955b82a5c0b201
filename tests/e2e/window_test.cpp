// The window draws the fixture scene "Window Test" (camera, two track pieces, coins, a box,
// the runner, a 3D letter, and a canvas with a score text and a Play button) and the
// screenshots show it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/window_harness.h"

namespace {

using e2e::Picture;
using e2e::Region;
using e2e::Rgb;

const std::vector<std::string> kFixture = {"--data-root", e2e::fixturesRoot(), "--scene", "Window Test"};
constexpr Rgb kSky{0x6a, 0xb8, 0xf0};  // the camera's backgroundColor in the fixture

bool nearWhite(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
bool dark(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 80; }
bool orange(Rgb c) { return c.r > 200 && c.g > 100 && c.g < 170 && c.b < 110; }
bool skyLike(Rgb c) { return c.distance(kSky) < 20; }

class WindowFixtureScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    session_ = new e2e::WindowSession();
    run_ = new e2e::WindowRun(session_->run("frames 2\n"
                                            "screenshot " + session_->path("start.png") + "\n"
                                            "wait 2\n"
                                            "screenshot " + session_->path("moved.png") + "\n"
                                            "quit\n",
                                            kFixture));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete session_;
  }
  void SetUp() override {
    ASSERT_EQ(run_->exitCode, 0) << run_->stderrText;
    start_ = session_->picture("start.png");
    moved_ = session_->picture("moved.png");
    ASSERT_FALSE(start_.empty());
    ASSERT_FALSE(moved_.empty());
  }
  static e2e::WindowSession* session_;
  static e2e::WindowRun* run_;
  Picture start_, moved_;
};
e2e::WindowSession* WindowFixtureScene::session_ = nullptr;
e2e::WindowRun* WindowFixtureScene::run_ = nullptr;

TEST_F(WindowFixtureScene, ReportsEachScreenshotWithItsFrame) {
  auto shots = run_->linesWith("screenshot");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]["frame"], 2);
  EXPECT_EQ(shots[1]["frame"], 122);  // wait 2 at 60 frames a second
  EXPECT_EQ(start_.width(), 540);
  EXPECT_EQ(start_.height(), 960);
}

TEST_F(WindowFixtureScene, TopOfThePictureIsTheSky) {
  EXPECT_LT(start_.mean({0, 0, 540, 24}).distance(kSky), 10);
  EXPECT_GT(start_.share({0, 0, 540, 24}, skyLike), 0.98);
}

TEST_F(WindowFixtureScene, BottomCentreIsTrackNotSky) {
  // Beside the runner's feet: ballast, sleepers and rails, warm greys and browns.
  Region near{330, 745, 400, 775};
  Rgb m = start_.mean(near);
  EXPECT_GT(m.distance(kSky), 80);
  EXPECT_GE(m.r, m.b);
  EXPECT_LT(start_.share(near, skyLike), 0.02);
  // Rails are lighter than the ballast between them: the track is not one flat colour.
  EXPECT_GT(start_.count(near, [&](Rgb c) { return c.distance(m) > 30; }), 20);
}

TEST_F(WindowFixtureScene, ScoreTextIsDrawnWithAnOutline) {
  Region score{90, 35, 450, 105};
  EXPECT_GT(start_.count(score, nearWhite), 800);
  EXPECT_GT(start_.count(score, dark), 300);
  // Outside the text's box the sky is untouched.
  EXPECT_GT(start_.share({0, 35, 80, 105}, skyLike), 0.95);
}

TEST_F(WindowFixtureScene, PlayButtonIsOrangeWithItsLabel) {
  Region button{150, 830, 390, 890};
  EXPECT_GT(start_.share(button, orange), 0.6);
  EXPECT_GT(start_.count(button, nearWhite), 150);
}

TEST_F(WindowFixtureScene, PictureChangesWhenTheCameraMoves) {
  Region world{0, 300, 540, 800};
  EXPECT_GT(start_.differingShare(moved_, world), 0.2);
  // The canvas does not move with the camera.
  EXPECT_LT(start_.differingShare(moved_, {90, 35, 450, 105}), 0.01);
}

TEST(WindowScreen, OtherScreenSizeKeepsTheCanvasCentred) {
  e2e::WindowSession s;
  auto args = kFixture;
  args.insert(args.end(), {"--screen", "720x720"});
  auto run = s.run("frames 1\nscreenshot " + s.path("square.png") + "\nquit\n", args);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  Picture p = s.picture("square.png");
  ASSERT_EQ(p.width(), 720);
  ASSERT_EQ(p.height(), 720);
  // The 540 x 960 canvas fits the height: 405 wide, centred, so the button's middle is at 360.
  long long sum = 0, n = 0;
  for (int y = 600; y < 720; ++y)
    for (int x = 0; x < 720; ++x)
      if (orange(p.at(x, y))) {
        sum += x;
        ++n;
      }
  ASSERT_GT(n, 500);
  EXPECT_NEAR(static_cast<double>(sum) / static_cast<double>(n), 360.0, 4.0);
}

TEST(WindowScript, BadScreenshotLineStopsTheRun) {
  e2e::WindowSession s;
  auto run = s.run("frames 1\nscreenshot\n", kFixture);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.stderrText.find("script line 2: usage: screenshot FILE"), std::string::npos) << run.stderrText;
}

TEST(WindowScript, CloseAdWithoutAnAdIsReportedAndTheRunGoesOn) {
  e2e::WindowSession s;
  auto run = s.run("close-ad\nframes 1\nscreenshot " + s.path("after.png") + "\nquit\n", kFixture);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  auto errors = run.linesWith("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["error"], "close-ad: no full-screen ad is shown");
  EXPECT_EQ(run.linesWith("screenshot").size(), 1u);
}

// Started for play where there is no display, the game says so and how to take pictures
// instead of running unseen until killed.
TEST(WindowScreen, WithNoDisplayToPlayOnTheGameSaysSoInOneLine) {
  e2e::WindowSession s;
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 30 " +
                          std::string(LR_WINDOW_BINARY) + " --data-dir " + s.path("data") + " 2>" + s.path("err.txt");
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "124: it ran unseen until the time ran out";
  std::ifstream in(s.path("err.txt"));
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> ours;
  std::istringstream lines(all);
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("lanerush:", 0) == 0) ours.push_back(l);
  ASSERT_EQ(ours.size(), 1u) << all;
  EXPECT_NE(ours[0].find("no display"), std::string::npos) << ours[0];
  EXPECT_NE(ours[0].find("scripts/run-window"), std::string::npos) << ours[0];
  EXPECT_NE(ours[0].find("--script"), std::string::npos) << ours[0];
}

}  // namespace
