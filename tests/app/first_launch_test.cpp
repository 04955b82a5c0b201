// A new player's first two launches through the headless runner: consent once, the loading
// bar, the main menu, a first run that teaches the moves, and a second launch that goes
// straight to loading with the tutorial done.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/sim_session.h"
#include "tests/support/test_engine.h"

namespace {

using nlohmann::json;
using testing_support::SimSession;

bool startupShows(const json& j, const char* what) { return j["startup"].is_object() && j["startup"][what] == true; }
bool prompting(const json& j, const char* prompt) {
  if (!j["tutorial"].is_object()) return false;
  const json& p = j["tutorial"]["prompts"];
  return std::find(p.begin(), p.end(), prompt) != p.end();
}

// From the start-up scene's full bar through the main menu into a run.
void goOnIntoARun(SimSession& sim) {
  ASSERT_FALSE(sim.waitUntil([](const json& j) { return startupShows(j, "continue_shown"); }, 3).is_null());
  sim.send("press GotoNext");
  ASSERT_FALSE(sim.waitUntil([](const json& j) { return j["screen"] == "MainMenu"; }, 2).is_null());
  sim.send("press PlayButtonClicked");
  sim.send("press GotoGamePlay");
  ASSERT_FALSE(sim.waitUntil([](const json& j) { return j["phase"] == "Playing"; }, 6).is_null());
}

TEST(FirstLaunch, AsksConsentOnceAndTheFirstRunTeachesTheMoves) {
  testing_support::TempDir data;
  {
    SimSession sim({"--data-dir", data.path(), "--seed", "3"});
    sim.send("wait 0.5");
    json first = sim.dump();
    EXPECT_EQ(first["scene"], "Start Up");
    EXPECT_TRUE(first["startup"]["consent"]["shown"]);
    EXPECT_EQ(first["startup"]["bar"], 0.0) << "the bar waits for the answer";
    sim.send("press AcceptedButtonClicked");
    sim.send("press OnOkButtonClicked");
    goOnIntoARun(sim);
    for (const char* prompt : {"lane", "jump", "slide"})
      EXPECT_FALSE(sim.waitUntil([&](const json& j) { return prompting(j, prompt); }, 8).is_null()) << prompt;
    json over = sim.waitUntil([](const json& j) { return j["phase"] == "GameOver"; }, 120);
    ASSERT_FALSE(over.is_null());
    EXPECT_EQ(over["tutorial"]["on"], false);
    EXPECT_EQ(over["prefs"]["Tutorial"], 1);
    EXPECT_EQ(sim.finish(), 0);
  }
  SimSession again({"--data-dir", data.path(), "--seed", "3"});
  again.send("wait 0.5");
  json second = again.dump();
  EXPECT_FALSE(second["startup"]["consent"]["shown"]);
  EXPECT_GT(second["startup"]["bar"].get<double>(), 0) << "straight to loading";
  goOnIntoARun(again);
  again.waitUntil([](const json&) { return false; }, 6, 0.5);
  for (const json& d : again.dumps()) EXPECT_FALSE(prompting(d, "lane") || prompting(d, "jump")) << d["frame"];
  EXPECT_EQ(again.finish(), 0);
}

}  // namespace
