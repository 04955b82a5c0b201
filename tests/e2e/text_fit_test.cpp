// Every screen of the game, portrait and landscape: no text runs out of its box or presses
// against the edges of the button or panel it sits on. One window walks all the screens,
// hidden popups included, measuring with the font the window draws with; the start-up
// screen that comes before them is checked on its own.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/window_harness.h"

namespace {

// Every screen state; a screen added under any of them is walked as soon as the scene has it.
const char* const kScreens[] = {"MainMenu",           "STORE",     "RATEUSPOPUP",    "DOUBLETAPPOPUP",
                                "PAUSEMENU",          "HUDController", "CharacterSelection", "GameOver",
                                "HighScorePanel",     "MissionsPanel", "DailyChallengePannel", "ExitPopUp",
                                "PowerUpPannel"};

class TextFit : public ::testing::TestWithParam<const char*> {};

TEST_P(TextFit, NoTextLeavesOrTouchesItsWidgetOnAnyScreen) {
  e2e::WindowSession s;
  std::string script = "wait 0.3\ntext-fit\n";
  for (const char* screen : kScreens)
    if (std::string(screen) != "MainMenu") script += std::string("show-screen ") + screen + "\nframes 2\ntext-fit\n";
  script += "quit\n";
  auto run = s.run(script, {"--data-root", e2e::gameDataRoot(), "--scene", "Game Play", "--screen", GetParam()});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto reports = run.linesWith("text_fit");
  ASSERT_EQ(reports.size(), std::size(kScreens));
  for (size_t i = 0; i < reports.size(); ++i) {
    const auto& r = reports[i]["text_fit"];
    EXPECT_GT(r["checked"].get<int>(), 0) << kScreens[i] << " shows no text";
    for (const auto& f : r["faults"])
      ADD_FAILURE() << kScreens[i] << ": " << f["path"].get<std::string>() << " \"" << f["text"].get<std::string>()
                    << "\" " << f["problem"].get<std::string>();
  }
}

TEST_P(TextFit, NoTextLeavesOrTouchesItsWidgetOnTheStartUpScreen) {
  e2e::WindowSession s;
  auto run = s.run("wait 0.3\ntext-fit\nquit\n", {"--data-root", e2e::gameDataRoot(), "--screen", GetParam()});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto reports = run.linesWith("text_fit");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_GT(reports[0]["text_fit"]["checked"].get<int>(), 0);
  for (const auto& f : reports[0]["text_fit"]["faults"])
    ADD_FAILURE() << f["path"].get<std::string>() << " \"" << f["text"].get<std::string>() << "\" "
                  << f["problem"].get<std::string>();
}

// A phone's portrait at two densities, and a desktop's landscape.
INSTANTIATE_TEST_SUITE_P(Windows, TextFit, ::testing::Values("540x960", "1080x1920", "1280x720"), [](const auto& p) {
  const std::string size = p.param;
  return std::string(size == "540x960" ? "portrait" : size == "1080x1920" ? "portrait_hd" : "landscape");
});

}  // namespace
