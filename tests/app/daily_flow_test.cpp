// A day of the daily word as a player lives it, through the headless runner: the bot
// collects the letters over two runs, the reward is claimed on the daily screen, and the
// next launch on the next day gives the next word.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "tests/support/sim_session.h"
#include "tests/support/test_engine.h"

namespace {

using nlohmann::json;
using testing_support::SimSession;

struct DailyFlow : ::testing::Test {
  testing_support::TempDir data;
  std::unique_ptr<SimSession> sim;

  void launch(const char* clock) {
    sim = std::make_unique<SimSession>(
        std::vector<std::string>{"--data-dir", data.path(), "--seed", "3", "--clock", clock});
    ASSERT_TRUE(sim->running());
    sim->send("pref set GDRPEnable int 1");
    sim->send("pref set Tutorial int 1");
  }
  // Plays until the condition holds, then leaves the run through pause and home.
  json runUntil(const std::function<bool(const json&)>& done, double maxSeconds) {
    sim->send("autoplay on");
    json d = sim->waitUntil(done, maxSeconds, 1.0);
    sim->send("autoplay off");
    auto over = sim->dump();
    if (over["phase"] == "Playing") sim->send("press PauseCallBack");
    sim->send("press HomeCallBack");
    json home = sim->waitUntil([](const json& j) { return j["screen"] == "MainMenu" && j["phase"] != "Playing"; }, 8);
    EXPECT_FALSE(home.is_null()) << "home reloads onto the main menu";
    return d;
  }
  // Before the first frame the scene, and so the challenge, is not there yet.
  static int collected(const json& d) { return d["daily"].is_object() ? d["daily"]["collected"].get<int>() : 0; }
  static bool complete(const json& d) { return d["daily"].is_object() && d["daily"]["complete"] == true; }
};

TEST_F(DailyFlow, AWordCollectedOverTwoRunsIsClaimedAndTheNextDayBringsTheNextWord) {
  launch("2026-03-05T14:25:40");
  json first = runUntil([](const json& j) { return collected(j) >= 1; }, 120);
  ASSERT_FALSE(first.is_null()) << "the bot picks up a letter within two minutes";
  json menu = sim->dump();
  EXPECT_EQ(menu["daily"]["word"], "RUN");
  EXPECT_GE(collected(menu), 1) << "letters survive the reload";
  EXPECT_FALSE(menu["daily"]["complete"]);

  json done = runUntil(complete, 300);
  ASSERT_FALSE(done.is_null()) << "a second run finishes the word";
  json before = sim->dump();
  EXPECT_EQ(before["daily"]["claim_state"], 1);
  EXPECT_EQ(before["daily"]["ladder_step"], 1);
  int coins = before["prefs"]["coins"];

  sim->send("press DailyChallengeBtnCallBack");
  sim->send("wait 0.5");
  sim->send("press rewardBtnClick");
  json home = sim->waitUntil([](const json& j) { return j["screen"] == "MainMenu"; }, 3);
  ASSERT_FALSE(home.is_null()) << "the claim returns to the main menu";
  EXPECT_EQ(home["prefs"]["coins"], coins + 1000);
  EXPECT_EQ(home["prefs"]["rewardDailyChallenge"], 2);
  EXPECT_EQ(sim->finish(), 0);

  launch("2026-03-06T08:00:00");
  sim->send("autoplay on");  // through the start-up screen
  json next = sim->waitUntil([](const json& j) { return j["daily"].is_object(); }, 10, 0.5);
  ASSERT_FALSE(next.is_null());
  EXPECT_EQ(next["daily"]["word_index"], 1);
  EXPECT_EQ(next["daily"]["word"], "COIN");
  EXPECT_EQ(next["daily"]["collected"], 0);
  int toMidnight = next["daily"]["seconds_to_next_word"];
  EXPECT_LE(toMidnight, 16 * 3600);
  EXPECT_GT(toMidnight, 16 * 3600 - 10) << "a few seconds after 8:00";
  const json& prefs = next["prefs"];
  EXPECT_EQ(prefs["LastDay"], 65);
  EXPECT_EQ(prefs["GetCurrentDayChellengedPrefs"], 1);
  EXPECT_EQ(prefs["isChallengeCompletePrefs"], 0);
  EXPECT_EQ(prefs["IsAlphabetPick.length"], 4);
  EXPECT_EQ(prefs["rewardDailyChallenge"], 0);
  EXPECT_EQ(prefs["getRewardDailyChallenge"], 1);
  EXPECT_EQ(sim->finish(), 0);
}

}  // namespace
