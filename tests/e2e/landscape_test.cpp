// The game in a landscape window (1280 x 720): the portrait canvas stands in the middle, and
// what must cover the window does so to its edges: popup backdrops, the loading overlay and
// the pause dim. The closed side menu shows nowhere, in the margin least of all.
#include <gtest/gtest.h>

#include "tests/e2e/window_harness.h"

namespace {

using e2e::Picture;
using e2e::Region;
using e2e::Rgb;

// The canvas is 405 px wide in the middle (437..842); these strips lie beside it.
constexpr Region kLeftMargin{0, 0, 300, 720};
constexpr Region kRightMargin{980, 0, 1280, 720};
constexpr Region kBesideTheMenuButton{340, 130, 437, 430};  // where the closed side menu would show

bool navy(Rgb c) { return c.distance({29, 43, 68}) < 40; }            // the side buttons' circles
bool nightDark(Rgb c) { return c.r < 40 && c.g < 50 && c.b < 70; }     // the backdrops' dim
double brightness(const Picture& p, Region r) {
  Rgb m = p.mean(r);
  return (m.r + m.g + m.b) / 3.0;
}

class Landscape : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    session_ = new e2e::WindowSession();
    auto shot = [](const char* name) { return "screenshot " + session_->path(name) + "\n"; };
    run_ = new e2e::WindowRun(session_->run("pref set GDRPEnable int 1\n"
                                            "wait 0.7\n" + shot("menu.png") +
                                            "press Sound\n"  // the closed side menu: not there to press
                                            "press PlayButtonClicked\n"
                                            "wait 0.2\n" + shot("offer.png") +
                                            "press GotoGamePlay\n"
                                            "wait 0.5\n" + shot("loading.png") +
                                            "wait 5\n" + shot("run.png") +
                                            "press PauseCallBack\n"
                                            "wait 0.3\n" + shot("paused.png") +
                                            "quit\n",
                                            {"--data-root", e2e::gameDataRoot(), "--scene", "Game Play", "--screen", "1280x720",
                                             "--seed", "5"}));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete session_;
  }
  void SetUp() override { ASSERT_EQ(run_->exitCode, 0) << run_->stderrText; }
  static e2e::WindowSession* session_;
  static e2e::WindowRun* run_;
};
e2e::WindowSession* Landscape::session_ = nullptr;
e2e::WindowRun* Landscape::run_ = nullptr;

TEST_F(Landscape, TheClosedSideMenuIsNeitherSeenNorPressable) {
  Picture menu = session_->picture("menu.png");
  ASSERT_FALSE(menu.empty());
  EXPECT_LT(menu.share(kBesideTheMenuButton, navy), 0.01);
  auto errors = run_->linesWith("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["error"].get<std::string>().find("press Sound"), std::string::npos) << errors[0].dump();
}

TEST_F(Landscape, BackdropsLoadingAndPauseCoverTheWholeWindow) {
  Picture menu = session_->picture("menu.png"), offer = session_->picture("offer.png");
  Picture loading = session_->picture("loading.png"), run = session_->picture("run.png");
  Picture paused = session_->picture("paused.png");
  ASSERT_FALSE(offer.empty() || loading.empty() || run.empty() || paused.empty());
  for (Region margin : {kLeftMargin, kRightMargin}) {
    EXPECT_LT(brightness(offer, margin), brightness(menu, margin) * 0.5) << "the 2x offer's backdrop";
    EXPECT_GT(loading.share(margin, nightDark), 0.98) << "the loading overlay";
    EXPECT_LT(brightness(paused, margin), brightness(run, margin) * 0.6) << "the pause dim";
  }
}

}  // namespace
