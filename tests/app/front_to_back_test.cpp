// A player's loop through the headless runner: menu, play, run, death, game over, and
// then continue, restart or home, pressing the buttons' handlers.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/sim_session.h"
#include "tests/support/test_engine.h"

namespace {

using nlohmann::json;
using testing_support::SimSession;

struct FrontToBack : ::testing::Test {
  testing_support::TempDir data;
  std::unique_ptr<SimSession> sim;

  void SetUp() override {
    sim = std::make_unique<SimSession>(std::vector<std::string>{"--data-dir", data.path(), "--seed", "3"});
    ASSERT_TRUE(sim->running());
  }
  json press(const std::string& handler) {
    sim->send("press " + handler);
    return sim->dump();  // a failed press shows up as an error line instead of a dump
  }
  // From a fresh data folder into a run, the way a new player goes: consent and loading on
  // the start-up scene, then the main menu.
  void startRun() {
    sim->send("wait 0.5");
    press("OnOkButtonClicked");
    auto full = sim->waitUntil([](const json& j) { return j["startup"].is_object() && j["startup"]["continue_shown"] == true; }, 3);
    ASSERT_FALSE(full.is_null()) << "the loading bar fills";
    press("GotoNext");
    auto menu = sim->waitUntil([](const json& j) { return j["screen"] == "MainMenu"; }, 2);
    ASSERT_FALSE(menu.is_null()) << "the game scene opens on the main menu";
    press("PlayButtonClicked");
    press("GotoGamePlay");
    auto d = sim->waitUntil([](const json& j) { return j["phase"] == "Playing"; }, 6);
    ASSERT_FALSE(d.is_null()) << "the run starts about 4 s after play";
    EXPECT_EQ(d["menu_stack"], json({"MainMenu", "HUDController"}));
  }
  json dieAndOpenGameOver() {
    auto d = sim->waitUntil([](const json& j) { return j["phase"] == "GameOver"; }, 120);
    EXPECT_FALSE(d.is_null()) << "running straight ahead hits something within two minutes";
    d = sim->waitUntil([](const json& j) { return j["screen"] == "GameOver"; }, 2);
    EXPECT_FALSE(d.is_null());
    return d;
  }
  // Names seen in every dump so far (analytics events and started clips are per dump).
  std::multiset<std::string> seen(const char* section, const char* field) {
    std::multiset<std::string> s;
    for (auto& d : sim->dumps())
      if (d.contains(section))
        for (auto& e : d[section]) s.insert(e[field].get<std::string>());
    return s;
  }
};

TEST_F(FrontToBack, ContinueForCoinsKeepsTheRunAndCharges200) {
  startRun();
  sim->send("pref set coins int 1000");
  json over = dieAndOpenGameOver();
  int runCoins = over["coins_run"];
  EXPECT_EQ(over["save_me_coins"], 200);
  EXPECT_EQ(over["prefs"]["coins"], 1000 + runCoins - 0) << "coins reached the balance as they were picked up";
  json after = press("SaveCallBack");
  EXPECT_EQ(after["prefs"]["coins"], 1000 + runCoins - 200);
  auto back = sim->waitUntil([](const json& j) { return j["screen"] == "HUDController"; }, 1);
  ASSERT_FALSE(back.is_null());
  EXPECT_EQ(back["menu_stack"], json({"HUDController"}));
  EXPECT_EQ(back["phase"], "Playing");
  auto events = seen("analytics", "name");
  EXPECT_EQ(events.count("MainMenu"), 1u);
  EXPECT_EQ(events.count("Revived"), 0u) << "a coin continue is not a video";
  auto clips = seen("sounds", "clip");
  EXPECT_GE(clips.count("death"), 1u) << "the hit sound";
  EXPECT_GE(clips.count("button_click"), 1u) << "the run start";
  EXPECT_EQ(sim->finish(), 0);
}

TEST_F(FrontToBack, RestartFromTheFinalPanelGoesStraightIntoANewRun) {
  startRun();
  dieAndOpenGameOver();
  sim->send("wait 5.2");
  json final = sim->dump();
  ASSERT_TRUE(final["screen"] == "GameOver" || final["screen"] == "HighScorePanel");
  // A first run is always a record: the record panel, then the rate-us question, then the
  // final panel.
  auto ready = sim->waitUntil(
      [](const json& j) {
        for (auto& b : j["buttons"])
          for (auto& h : b["handlers"])
            if (h == "rateUsNoCallBack" || h == "ReStart") return true;
        return false;
      },
      8);
  ASSERT_FALSE(ready.is_null());
  bool askedToRate = false;
  for (auto& b : ready["buttons"])
    for (auto& h : b["handlers"]) askedToRate = askedToRate || h == "rateUsNoCallBack";
  if (askedToRate) press("rateUsNoCallBack");
  int best = sim->dump()["prefs"]["highScore"];
  EXPECT_GT(best, 0);
  press("ReStart");
  auto again = sim->waitUntil([](const json& j) { return j["phase"] == "Playing" && j["score"] < 100; }, 5);
  ASSERT_FALSE(again.is_null());
  EXPECT_EQ(again["menu_stack"], json({"MainMenu", "HUDController"}));
  EXPECT_EQ(seen("analytics", "name").count("Restart_0"), 1u);
  EXPECT_EQ(sim->finish(), 0);
}

TEST_F(FrontToBack, HomeReturnsToTheMainMenuWithTheRecordStored) {
  startRun();
  json over = dieAndOpenGameOver();
  int score = over["score"];
  sim->send("wait 1");
  // Home sits on the final panel; the video continue and coin continue on the offer. A
  // player who waits sees the final panel (or the record panel first).
  auto finalShown = sim->waitUntil(
      [](const json& j) {
        for (auto& b : j["buttons"])
          for (auto& h : b["handlers"])
            if (h == "HomeCallBack" || h == "rateUsNoCallBack") return true;
        return false;
      },
      12);
  ASSERT_FALSE(finalShown.is_null());
  for (auto& b : finalShown["buttons"])
    for (auto& h : b["handlers"])
      if (h == "rateUsNoCallBack") press("rateUsNoCallBack");
  press("HomeCallBack");
  auto home = sim->waitUntil([](const json& j) { return j["screen"] == "MainMenu"; }, 5);
  ASSERT_FALSE(home.is_null());
  EXPECT_EQ(home["menu_stack"], json({"MainMenu"}));
  EXPECT_EQ(home["prefs"]["highScore"], score);
  EXPECT_EQ(sim->finish(), 0);
}

}  // namespace
