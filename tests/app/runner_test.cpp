// The headless runner's script language: output lines and refused lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/test_engine.h"

namespace {

using testing_support::runSim;

// The two pref set lines stand before any wait, so the values are stored before the scene's first
// frame. They print nothing themselves: the two output lines come from dump and pref get, in that
// order.
TEST(Runner, PrefsSetBeforeTheFirstFrameAreThereWhenTheSceneStarts) {
  testing_support::TempDir data;
  auto r = runSim("pref set coins int 250\npref set issoundon string False\nwait 0.5\ndump\npref get coins\n",
                  {"--data-dir", data.path(), "--scene", "Game Play"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.lines.size(), 2u);
  auto dump = nlohmann::json::parse(r.lines[0]);
  // 0.5 s at 60 frames a second is 30 frames, so setting prefs used up none.
  EXPECT_EQ(dump["frame"], 30);
  EXPECT_EQ(dump["scene"], "Game Play");
  EXPECT_EQ(dump["prefs"]["coins"], 250);
  EXPECT_EQ(dump["prefs"]["issoundon"], "False");
  auto pref = nlohmann::json::parse(r.lines[1]);
  EXPECT_EQ(pref["value"], 250);
  EXPECT_EQ(pref["type"], "int");
}

struct BadLine {
  const char* script;
  int line;
  const char* mention;
};

class RunnerBadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(RunnerBadLines, StopTheRunWithTheLineNumber) {
  testing_support::TempDir data;
  auto r = runSim(GetParam().script, {"--data-dir", data.path()});
  EXPECT_EQ(r.exitCode, 2);
  std::string expected = "script line " + std::to_string(GetParam().line) + ":";
  EXPECT_NE(r.stderrText.find(expected), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find(GetParam().mention), std::string::npos) << r.stderrText;
}

// The last case matters because number parsers commonly accept "nan", so a wait has to refuse it
// separately from plain words. Cases are named by index since test names may hold only letters,
// digits and underscores, which the scripts do not keep to.
INSTANTIATE_TEST_SUITE_P(Cases, RunnerBadLines,
                         ::testing::Values(BadLine{"wait 0.1\nfly away\n", 2, "unknown command"},
                                           BadLine{"# comment\n\nwait soon\n", 3, "seconds"},
                                           BadLine{"frames -3\n", 1, "whole number"},
                                           BadLine{"pref set coins int lots\n", 1, "32-bit int"},
                                           BadLine{"pref set coins bool 1\n", 1, "int, float or string"},
                                           BadLine{"key f13\n", 1, "unknown key"},
                                           BadLine{"clock noon\n", 1, "date and time"},
                                           BadLine{"swipe sideways\n", 1, "direction"},
                                           BadLine{"wait nan\n", 1, "seconds"}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

// A press that a real click could not make is an error line, and the script goes on.
TEST(Runner, PressesARealClickCouldNotMakeAreErrorLines) {
  testing_support::TempDir data;
  auto r = runSim("wait 0.5\n"
                  "press OnOkButtonClicked\n"    // the start-up consent popup's answer: a real click
                  "wait 1.2\n"
                  "press GotoNext\n"
                  "wait 0.5\n"
                  "press PauseCallBack\n"        // the run's pause button, hidden on the menu
                  "press Sound\n"                // the closed side menu, left of the window
                  "key escape\n"
                  "wait 0.3\n"
                  "press PlayButtonClicked\n"    // under the exit popup
                  "press-path Canvas/MainMenu/Items/Play\n"
                  "press NoSuchHandler\n"
                  "dump\n",
                  {"--data-dir", data.path()});
  // Five lines of this script are refused, yet the run still succeeds.
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // Five error lines and then the dump; the presses that go through print nothing.
  ASSERT_EQ(r.lines.size(), 6u);
  const std::pair<int, const char*> expected[] = {{6, "is hidden"},
                                                  {7, "has its centre outside the window"},
                                                  {10, "is covered by Canvas/ExitPopUp"},
                                                  {11, "is covered by Canvas/ExitPopUp"},
                                                  {12, "no button is bound"}};
  for (size_t i = 0; i < 5; ++i) {
    auto line = nlohmann::json::parse(r.lines[i]);
    EXPECT_EQ(line["line"], expected[i].first);
    EXPECT_NE(line["error"].get<std::string>().find(expected[i].second), std::string::npos) << line.dump();
  }
  auto dump = nlohmann::json::parse(r.lines[5]);
  // Two plain strings in braces make a JSON array here, not a key and value. The popup is still on
  // top of the menu, so no refused press reached a button.
  EXPECT_EQ(dump["menu_stack"], (nlohmann::json{"MainMenu", "ExitPopUp"}));
  EXPECT_EQ(dump["prefs"]["GDRPEnable"], 1) << "the consent answer went through";
}

// The script asks for a dump, so the empty output shows that the option was checked before the
// script began.
TEST(Runner, BadOptionsAreRefusedBeforeAnythingRuns) {
  auto r = runSim("dump\n", {"--screen", "wide"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_NE(r.stderrText.find("--screen"), std::string::npos);
}

}  // namespace

namespace {

// A game that cannot start ends with a non-zero exit, whether the script waits or not.
TEST(Runner, AMissingOrBrokenFirstSceneEndsTheRunWithExitCodeOne) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/scenes");
  // This file is valid JSON and fails only on its unknown component type, while the "Missing"
  // scene has no file at all. The two cover different ways for loading to fail.
  std::ofstream(root.path() + "/scenes/Broken.json") << R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})";
  // The empty script never asks for a frame, so the failure has to be noticed without one.
  const char* scripts[] = {"wait 1\ndump\n", ""};
  for (const char* scene : {"Missing", "Broken"})
    for (const char* script : scripts) {
      testing_support::TempDir data;
      auto r = testing_support::runSim(script, {"--data-root", root.path(), "--data-dir", data.path(), "--scene", scene});
      EXPECT_EQ(r.exitCode, 1) << scene << " / " << script << "\n" << r.stderrText;
      EXPECT_NE(r.stderrText.find("cannot start"), std::string::npos) << r.stderrText;
      // Dumps carry a "frame" key, so finding it would mean that the dump line ran after the
      // failed start. Other output lines are allowed.
      for (auto& line : r.lines) EXPECT_EQ(line.find("\"frame\""), std::string::npos) << "no frame ran: " << line;
    }
}

}  // namespace
