// The air line of a jetpack: its length from the jetpack's seconds, its lane segments, and
// its end with the jetpack.
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "game/core/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "game/track/BlockManager.h"
#include "game/track/GenerateCoinsInBlock.h"
#include "game/track/UpperCoinsScript.h"
#include "tests/game/track/track_scene.h"

namespace {

using track_test::TrackScene;

// Runs the air line's coin routine in a track scene and checks the coins through UpperCoinList,
// the routine's own record of what it laid. start() places the runner and switches the jetpack on
// before it starts the routine, and the tests then step frames to let coins appear. Ending a line
// takes two steps, clearing the jetpack flag and calling ResetCoins, after which the coins stay
// for a short while before they are switched off.
struct AirLine : ::testing::Test {
  TrackScene s;
  game::UpperCoinsScript* line = game::UpperCoinsScript::instance();
  void start(int lane, float runnerZ = 0) {
    ASSERT_TRUE(s.loaded);
    game::PlayerScript::instance()->currentLane = lane;
    game::PlayerScript::instance()->transform().setPosition({0, 0, runnerZ});
    game::PlayerPowerManager::instance()->isJetpackEnabled = true;
    line->startRoutine("CreateJetpackCoins");
  }
  std::vector<eng::Vec3> coins() const {
    std::vector<eng::Vec3> out;
    for (auto& c : line->UpperCoinList) out.push_back(c.get()->transform().position());
    return out;
  }
};

TEST_F(AirLine, SevenSecondsGiveSixtyThreeCoinsInSegmentsOfTen) {
  start(1, 40);
  // Coins come one a frame, so 80 frames leave 17 spare in which a 64th coin would show up.
  s.te.frames(80);
  auto c = coins();
  ASSERT_EQ(c.size(), 63u);
  EXPECT_EQ(game::GameManager::Instance()->numberOfUpperCoins, 63);
  for (size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].y, 30);
    // The line begins 100 units ahead of the runner with 6 units between coins: from z 40, coin 1
    // is at 146 and coin 63 at 518.
    EXPECT_FLOAT_EQ(c[i].z, 40 + 100 + 6.0f * static_cast<float>(i + 1));
    // Lane changes fall on the one-based numbers 10, 20 and so on to 60; coins 11 to 19, for
    // instance, repeat the x of coin 10.
    int number = static_cast<int>(i) + 1;
    if (number < 10)
      EXPECT_EQ(c[i].x, 0) << "the first coins are in the runner's lane";
    else if (number % 10 != 0)
      EXPECT_EQ(c[i].x, c[i - 1].x) << "coin " << number << " stays in its segment";
    else if (c[i - 1].x == 0)
      EXPECT_TRUE(c[i].x == -3.5f || c[i].x == 3.5f) << "coin " << number << " leaves the centre for a side";
    else
      EXPECT_EQ(c[i].x, 0) << "coin " << number << " goes back to the centre";
  }
}

TEST_F(AirLine, FromASideLaneTheTenthCoinIsInTheCentre) {
  start(2);
  s.te.frames(12);
  auto c = coins();
  ASSERT_GE(c.size(), 10u);
  EXPECT_EQ(c[8].x, 3.5f);
  EXPECT_EQ(c[9].x, 0);
}

TEST_F(AirLine, StopsWhenTheJetpackEndsAndVanishesHalfASecondLater) {
  start(1);
  s.te.frames(30);
  ASSERT_EQ(line->UpperCoinList.size(), 30u);
  // A copy is kept because the line's own list is empty once the coins are gone, and their flags
  // must still be checked then.
  std::vector<eng::ObjRef> laid = line->UpperCoinList;
  game::PlayerPowerManager::instance()->isJetpackEnabled = false;
  line->ResetCoins();  // as the jetpack's end does
  // The two waits bracket the half second: at 0.45 s all the coins are still on, at 0.55 s none
  // is.
  s.te.seconds(0.45);
  EXPECT_EQ(line->UpperCoinList.size(), 30u) << "no coin 31";
  for (auto& c : laid) EXPECT_TRUE(c.get()->activeSelf());
  s.te.seconds(0.1);
  EXPECT_TRUE(line->UpperCoinList.empty());
  for (auto& c : laid) EXPECT_FALSE(c.get()->activeSelf());
}

TEST_F(AirLine, ItsEndLeavesCollectedCoinsThatARowAheadHasTakenAgain) {
  start(1);
  s.te.frames(30);
  const std::vector<eng::ObjRef> laid = line->UpperCoinList;
  ASSERT_EQ(laid.size(), 30u);
  // Switching a coin off makes it free in the pool while the air line's list still refers to it.
  for (size_t i = 0; i < 12; ++i) laid[i].get()->setActive(false);  // collected in flight
  game::PlayerPowerManager::instance()->isJetpackEnabled = false;
  // A platform recycled meanwhile lays its rows from the pool, the collected coins first.
  auto* bm = game::BlockManager::instance();
  bm->testBlocks = {s.te->templateAsset("track/blocks/OpenField")};
  bm->GenerateBlock({0, 0, 1000});
  s.te.frames(1);
  const auto& rows = bm->tempBlock.get()->getComponent<game::GenerateCoinsInBlock>()->LowerCoinList;
  ASSERT_FALSE(rows.empty());
  // Without this reuse the checks below would pass without testing the shared coins.
  ASSERT_EQ(rows[0], laid[0]) << "the row reuses a collected air coin";
  line->ResetCoins();  // as the jetpack's end does
  s.te.seconds(0.6);
  for (auto& c : rows) EXPECT_TRUE(c.get()->activeSelf()) << "a row coin ahead vanished with the air line";
  for (size_t i = 12; i < laid.size(); ++i) EXPECT_FALSE(laid[i].get()->activeSelf()) << "air coin " << i + 1;
  EXPECT_TRUE(line->UpperCoinList.empty());
}

struct LengthCase {
  float flyingBonus;
  int coins;
};

class AirLineLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(AirLineLength, FollowsTheJetpacksSecondsIncludingTheStoreBonus) {
  TrackScene s;
  s.te->store().setFloat("Flying", GetParam().flyingBonus);
  game::PlayerPowerManager::instance()->isJetpackEnabled = true;
  game::UpperCoinsScript::instance()->startRoutine("CreateJetpackCoins");
  // One frame is enough, as the total is set when the routine begins and not counted up as coins
  // are laid.
  s.te.frames(1);
  EXPECT_EQ(game::GameManager::Instance()->numberOfUpperCoins, GetParam().coins);
}

// Nine coins go with each whole second of flight: 7 s give 63, 7 + 2 give 81 and 7 + 12 give 171.
// A bonus of 2.5 also gives 81, so the half second adds nothing.
INSTANTIATE_TEST_SUITE_P(Bonus, AirLineLength,
                         ::testing::Values(LengthCase{0, 63}, LengthCase{2, 81}, LengthCase{2.5f, 81},
                                           LengthCase{12, 171}),
                         [](const auto& p) { return "bonus" + std::to_string(p.index); });

}  // namespace
