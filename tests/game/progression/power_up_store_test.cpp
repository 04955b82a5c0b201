// The power-up store on the real game scene: prices, bars, bonuses and the notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/Game.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progression/_StoreManagers.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "tests/support/test_engine.h"

namespace {

// Buys power-up levels through the store screen of the real scene and checks that coins, level
// count, bar, bonus time and next price move together in the settings store and on the labels. A
// purchase pays the price of the level being bought, then stores and shows the price of the next.
// The last test carries the bonus into a run and measures it. Levels count from 1, so the price of
// level n is kPrices[n - 1].
constexpr int kPrices[] = {250, 500, 900, 1500, 2400, 3600};  // the scene's level prices

struct PowerUpStore : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  game::_StoreManagers* shop = nullptr;
  eng::SettingsStore& store() { return te->store(); }

  // Writes the coins before the load, so the value passed here replaces whatever balance the store
  // held.
  void open(int coins) {
    store().setInt("coins", coins);
    store().setInt("GDRPEnable", 1);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    te.frames(2);
    game::MenuManager::Instance()->PushMenu(game::GameState::PowerUpPannel);
    te.frames(1);
    // _StoreManagers is searched for by type and then by state, which picks the one that serves
    // the power-up screen.
    for (auto* s : te->findObjectsOfType<game::_StoreManagers>())
      if (s->state == game::GameState::PowerUpPannel) shop = s;
    ASSERT_TRUE(shop);
  }
  std::string label(const eng::Ref<eng::Text>& t) { return t.get()->text; }
  bool notice() { return shop->notEnoughCoin.get()->activeSelf(); }
};

TEST_F(PowerUpStore, TheScenePricesAreTheOnesTheseTestsCountWith) {
  open(0);
  for (int level = 1; level <= 6; ++level) EXPECT_EQ(shop->levelPrice(level), kPrices[level - 1]) << level;
  EXPECT_EQ(label(shop->magnetCoinText), std::to_string(kPrices[0]));
}

TEST_F(PowerUpStore, ExactlyThePriceBuysALevelAndLeavesNoCoins) {
  open(kPrices[0]);
  shop->BuyMagnet();
  EXPECT_EQ(store().getInt("coins"), 0);
  EXPECT_EQ(store().getInt("magnetpowerupclickCount"), 1);
  // Each level fills 0.167 of the bar, about a sixth, so six levels fill it.
  EXPECT_FLOAT_EQ(store().getFloat("magnetValue"), 0.167f);
  EXPECT_FLOAT_EQ(store().getFloat("MagnetTime"), 1.0f);
  EXPECT_FLOAT_EQ(shop->MagnetBar.get()->fillAmount, 0.167f);
  EXPECT_EQ(label(shop->magnetCoinText), std::to_string(kPrices[1])) << "the label moves on to the next level";
  // The label gives the whole duration: 7 seconds to begin with and 1 for the level just bought.
  EXPECT_EQ(label(shop->durationTexts[0]), "Lasts 8 s");
  EXPECT_EQ(label(shop->lifeTimecoins[0]), "0") << "the balance shown is the one left";
  EXPECT_FALSE(notice());
}

TEST_F(PowerUpStore, OneCoinShortShowsTheNoticeForHalfASecondAndChangesNothing) {
  // 249 coins against a price of 250.
  open(kPrices[0] - 1);
  auto before = store().getInt("magnetpowerupclickCount");
  shop->BuyMagnet();
  EXPECT_TRUE(notice());
  EXPECT_EQ(store().getInt("coins"), kPrices[0] - 1);
  EXPECT_EQ(store().getInt("magnetpowerupclickCount"), before);
  EXPECT_FLOAT_EQ(store().getFloat("magnetValue"), 0.0f);
  EXPECT_FLOAT_EQ(store().getFloat("MagnetTime"), 0.0f);
  te.seconds(0.6);
  EXPECT_FALSE(notice());
}

TEST_F(PowerUpStore, AfterTheSixthLevelThePriceStaysAndFurtherPressesDoNothing) {
  open(100000);
  for (int i = 0; i < 6; ++i) shop->BuyFlyingJet();
  int coins = store().getInt("coins");
  // The six levels cost 9150 together, which leaves 90850.
  EXPECT_EQ(coins, 100000 - (250 + 500 + 900 + 1500 + 2400 + 3600));
  EXPECT_FLOAT_EQ(store().getFloat("jetValue"), 6 * 0.167f);
  // A jet level adds 2 seconds, against 1 for a magnet level, so six levels give 12.
  EXPECT_FLOAT_EQ(store().getFloat("Flying"), 12.0f);
  EXPECT_EQ(label(shop->jetCoinText), std::to_string(kPrices[5]));
  EXPECT_TRUE(shop->maxBadges[1].get()->activeSelf());
  shop->BuyFlyingJet();
  EXPECT_EQ(store().getInt("coins"), coins);
  EXPECT_EQ(store().getInt("jetpowerupclickcount"), 6);
  EXPECT_FLOAT_EQ(store().getFloat("Flying"), 12.0f);
  // Out of coins, a full bar still shows no notice.
  store().setInt("coins", 0);
  // The full bar has to be noticed before the coins are compared, or an empty purse would bring up
  // the notice for a level that cannot be bought.
  shop->BuyFlyingJet();
  EXPECT_FALSE(notice());
  EXPECT_EQ(label(shop->jetCoinText), std::to_string(kPrices[5]));
}

TEST_F(PowerUpStore, EachLevelCostsItsOwnPriceAndThePowerUpsKeepSeparateLevels) {
  open(10000);
  shop->BuyMagnet();
  shop->BuyMagnet();
  // Two magnet levels cost 250 + 500, so 9250 coins remain. The double coins below start from
  // their own first price of 250 and leave 9000.
  EXPECT_EQ(store().getInt("coins"), 10000 - kPrices[0] - kPrices[1]) << "paid the bought levels, not the next";
  shop->BuyDoubleCoins();
  EXPECT_EQ(store().getInt("coins"), 10000 - kPrices[0] - kPrices[1] - kPrices[0]);
  // These keys hold the price of each power-up's next level: the third for the magnet, the second
  // for double coins and still the first for the jet.
  EXPECT_EQ(store().getInt("validBuyMagnetCoins"), kPrices[2]);
  EXPECT_EQ(store().getInt("validBuyDoubleCoinsDis"), kPrices[1]);
  EXPECT_EQ(store().getInt("validBuyFlyingJetCoins"), kPrices[0]);
  EXPECT_EQ(label(shop->jetCoinText), std::to_string(kPrices[0]));
  EXPECT_FLOAT_EQ(store().getFloat("Flying"), 0.0f);
  EXPECT_FLOAT_EQ(store().getFloat("DoubleCoins"), 2.0f);
}

TEST_F(PowerUpStore, FourMagnetLevelsOverTwoLaunchesGiveFourSecondsAndTheFifthPrice) {
  open(20000);
  shop->BuyMagnet();
  shop->BuyMagnet();
  te.restart();
  // The old object went with the restart. Clearing the pointer makes the assert in open prove that
  // a new one was found.
  shop = nullptr;
  // open overwrites the coins, so the balance left by the first launch is passed back in: 20000 -
  // 750 = 19250.
  open(store().getInt("coins"));
  EXPECT_FLOAT_EQ(shop->MagnetBar.get()->fillAmount, 0.334f) << "the bar is read back on the next launch";
  shop->BuyMagnet();
  shop->BuyMagnet();
  EXPECT_FLOAT_EQ(store().getFloat("MagnetTime"), 4.0f);
  EXPECT_FLOAT_EQ(store().getFloat("magnetValue"), 0.668f);
  EXPECT_EQ(store().getInt("validBuyMagnetCoins"), kPrices[4]);
  EXPECT_EQ(label(shop->magnetCoinText), std::to_string(kPrices[4]));
  EXPECT_EQ(store().getInt("coins"), 20000 - kPrices[0] - kPrices[1] - kPrices[2] - kPrices[3]);
}

TEST_F(PowerUpStore, TheFirstShowLogsTheStoreEventOnce) {
  open(0);
  // Closing and pushing the menu again makes a second show, which must not log the event again.
  // The log is read only at the end, so it covers both shows.
  game::MenuManager::Instance()->PopMenu();
  game::MenuManager::Instance()->PushMenu(game::GameState::PowerUpPannel);
  int events = 0;
  for (const auto& line : eng::Log::take())
    if (line.text == "Analytics: Store") ++events;
  EXPECT_EQ(events, 1);
}

TEST_F(PowerUpStore, TwoBoughtMagnetLevelsMakeTheNextRunsMagnetLastNineSeconds) {
  // The two levels cost 750, so 1000 coins are enough for both.
  open(1000);
  shop->BuyMagnet();
  shop->BuyMagnet();
  shop->CloseStoreCallBack();
  auto* menu = game::MainMenuScreen::Instance();
  menu->PlayButtonClicked();
  menu->GotoGamePlay();
  // The run does not begin at once, so time passes until the game state is Playing; the magnet is
  // switched on only then.
  te.seconds(4.2);
  ASSERT_EQ(game::Game::gameState, game::Game::GameState::Playing);
  auto* power = game::PlayerPowerManager::instance();
  power->EnableMagnet();
  // Two levels add 2 seconds to the basic 7. The checks at 8.9 and 9.1 seconds close in on the end
  // at 9 from both sides, with a margin for the length of a frame.
  te.seconds(8.9);
  EXPECT_TRUE(power->isMagnetEnabled);
  te.seconds(0.2);
  EXPECT_FALSE(power->isMagnetEnabled);
}

}  // namespace
