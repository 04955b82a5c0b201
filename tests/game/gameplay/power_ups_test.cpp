// The timed power-ups: their lengths with and without store upgrades, a repeated pickup,
// the jetpack's view distance and fog, and a jetpack taken during a unicorn run.
#include "tests/game/gameplay/run_world.h"

namespace {

using run_test::RunWorld;

// One row drives a whole test body: enable and flag are member pointers applied to the world's
// power manager with ->*, so another timed power needs only a new constant here.
struct Power {
  const char* name;
  void (game::PlayerPowerManager::*enable)();
  bool game::PlayerPowerManager::*flag;
  const char* bonusKey;
  // Written as a float under bonusKey and expected to come on top of the 7 s base: the magnet
  // lasts 7 + 6 = 13 s, the other two 7 + 12 = 19 s.
  float allLevelsBonus;  // six store levels
  // Indexes both hud->fillBar and hud->powerUp, so the two HUD lists have to keep the same order.
  int barSlot;
};

const Power kMagnet{"Magnet", &game::PlayerPowerManager::EnableMagnet, &game::PlayerPowerManager::isMagnetEnabled,
                    "MagnetTime", 6, 0};
const Power kJetpack{"Jetpack", &game::PlayerPowerManager::EnableJetPack,
                     &game::PlayerPowerManager::isJetpackEnabled, "Flying", 12, 3};
const Power kDouble{"DoubleCoins", &game::PlayerPowerManager::EnableDoubleCoin,
                    &game::PlayerPowerManager::isDoubleCoinsEnabled, "DoubleCoins", 12, 2};

struct DurationCase {
  Power power;
  bool allLevels;
  double seconds;
};

// The test library finds PrintTo by argument-dependent lookup, so it has to stay in the namespace
// of the type it prints.
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.power.name << " " << c.seconds << " s"; }
void PrintTo(const Power& p, std::ostream* os) { *os << p.name; }

class PowerDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(PowerDuration, LastsTheBaseTimePlusTheStoredBonus) {
  const auto& c = GetParam();
  RunWorld w;
  // The bonus goes into the store before the power is enabled, so it is in place whenever the
  // enabling reads it.
  if (c.allLevels) w.te->store().setFloat(c.power.bonusKey, c.power.allLevelsBonus);
  (w.power->*c.power.enable)();
  // The end is bracketed: for a 7 s power the flag must still be set at 6.95 s and be gone at 7.05
  // s. The 0.1 s window is six frames wide, so frame rounding does not matter.
  w.seconds(c.seconds - 0.05);
  EXPECT_TRUE(w.power->*c.power.flag);
  w.seconds(0.1);
  EXPECT_FALSE(w.power->*c.power.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PowerDuration,
    ::testing::Values(DurationCase{kMagnet, false, 7}, DurationCase{kMagnet, true, 13}, DurationCase{kJetpack, false, 7},
                      DurationCase{kJetpack, true, 19}, DurationCase{kDouble, false, 7},
                      DurationCase{kDouble, true, 19}),
    [](const auto& p) { return std::string(p.param.power.name) + (p.param.allLevels ? "AllLevels" : "NoLevels"); });

class PowerPickedAgain : public ::testing::TestWithParam<Power> {};

TEST_P(PowerPickedAgain, RestartsItsFullTimeAndRefillsItsBar) {
  const Power& p = GetParam();
  RunWorld w;
  (w.power->*p.enable)();
  w.seconds(5);
  eng::Image* bar = w.hud->fillBar[static_cast<size_t>(p.barSlot)].get();
  ASSERT_TRUE(bar);
  // After 5 of 7 s a bar that drains evenly holds 2/7, about 0.29, which leaves some room under
  // the 0.4 limit.
  EXPECT_LT(bar->fillAmount, 0.4f) << "the bar drains over the power-up's length";
  EXPECT_TRUE(w.shown(w.hud->powerUp[static_cast<size_t>(p.barSlot)]));
  (w.power->*p.enable)();
  // No frame runs between the second pickup and this check, so the refill has to happen inside the
  // enabling call itself.
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
  // This is 11.9 s after the first pickup. A first timer left running would have ended the power
  // at 7 s, and added times would keep it on past the next check at 12.1 s.
  w.seconds(6.9);
  EXPECT_TRUE(w.power->*p.flag) << "12 s after the first pickup, not 7 and not 14";
  w.seconds(0.2);
  EXPECT_FALSE(w.power->*p.flag);
}

INSTANTIATE_TEST_SUITE_P(Powers, PowerPickedAgain, ::testing::Values(kMagnet, kJetpack, kDouble),
                         [](const auto& p) { return std::string(p.param.name); });

struct ViewCase {
  float runnerZ;
  float farClipAfter;
  float fogStartAfter;
  float fogEndAfter;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << "runner at z " << c.runnerZ; }

class JetpackView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(JetpackView, ClosesInWhileFlyingAndOpensAgainOnlyWithAScore) {
  const auto& c = GetParam();
  RunWorld w;
  w.placeRunner(c.runnerZ);
  // The score follows the runner's position once a frame has run, and the view after the flight
  // depends on that score.
  w.frames(1);
  w.power->EnableJetPack();
  auto& r = w.te->render();
  // These three values are the same for every row and are read without a frame in between, so the
  // call that enables the jetpack must set them.
  EXPECT_FLOAT_EQ(r.fogStartDistance, 100.6f);
  EXPECT_FLOAT_EQ(r.fogEndDistance, 145.6f);
  EXPECT_FLOAT_EQ(w.camera->farClipPlane, 160);
  w.power->DisableJetPack();
  EXPECT_FLOAT_EQ(w.camera->farClipPlane, c.farClipAfter);
  EXPECT_FLOAT_EQ(r.fogStartDistance, c.fogStartAfter);
  EXPECT_FLOAT_EQ(r.fogEndDistance, c.fogEndAfter);
  EXPECT_TRUE(w.power->isJetPackJustTurnedOff);
}

// The score is the distance past 2, so z 0 and z 1.5 both score 0 and keep the near fog, while z
// 500 scores 498 and gets the wider fog and a far clip of 220.
INSTANTIATE_TEST_SUITE_P(Scores, JetpackView,
                         ::testing::Values(ViewCase{0, 200, 100.6f, 145.6f}, ViewCase{1.5f, 200, 100.6f, 145.6f},
                                           ViewCase{500, 220, 122.6f, 160.6f}));

TEST(PowerUps, AJetpackDuringAUnicornRunHidesItsWidgetsButNotTheRun) {
  RunWorld w;
  // A double tap takes one unicorn from the stock, so without this purchase no run would start.
  w.stats->UnicornPurchase(1);
  w.gm->UnicornActiveOnDoubleTap();
  w.frames(1);
  ASSERT_TRUE(w.power->isUnicornRunPower);
  ASSERT_TRUE(w.shown(w.hud->doubleTapPower));
  w.power->EnableJetPack();
  EXPECT_FALSE(w.shown(w.hud->doubleTapPower));
  EXPECT_FALSE(w.shown(w.hud->doubleTapSpriteAnim));
  EXPECT_TRUE(w.power->isUnicornRunPower);
  EXPECT_TRUE(w.shown(w.player->jetPackObject));
  w.seconds(8.1);  // the jetpack's end and its mount's hiding a second later
  EXPECT_FALSE(w.power->isJetpackEnabled);
  EXPECT_TRUE(w.power->isUnicornRunPower);
  // Both powers deal with the runner's model, so the jetpack's end must not bring it back while
  // the unicorn run still hides it.
  EXPECT_FALSE(w.model->activeSelf()) << "the rider stays in place of the runner's model";
  EXPECT_FALSE(w.shown(w.player->jetPackObject));
  w.seconds(2);  // the unicorn run's own end, 10 s after it began
  EXPECT_FALSE(w.power->isUnicornRunPower);
  EXPECT_TRUE(w.model->activeSelf());
}

}  // namespace
