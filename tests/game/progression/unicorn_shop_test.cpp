// The unicorn-run shop on the main menu.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/progression/DoubleTapPowerController.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "tests/support/test_engine.h"

namespace {

// Checks what buying a unicorn run does to the stored coins, the stored stock, the Mission5 string
// and the labels on screen. A test first calls open, which stores a balance, loads the game scene
// and opens the popup through the main menu. It then calls the shop's callbacks directly and reads
// the results back from the settings store and the widgets.
struct UnicornShop : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  eng::SettingsStore& store() { return te->store(); }
  game::DoubleTapPowerController* shop = nullptr;
  void open(int coins) {
    store().setInt("coins", coins);
    store().setInt("GDRPEnable", 1);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    te.frames(2);
    game::MainMenuScreen::Instance()->DoubleTapPowerCallBack();
    shop = te->findObjectOfType<game::DoubleTapPowerController>();
    ASSERT_TRUE(shop);
  }
  std::string text(const eng::Ref<eng::Text>& t) { return t.get()->text; }
};

TEST_F(UnicornShop, ExactlyThePriceBuysOneRunAndShowsTheNewTotals) {
  open(300);
  EXPECT_EQ(text(shop->coinsText), "300");
  shop->DoubleTapBuyerCallBack();
  EXPECT_EQ(store().getInt("coins"), 0);
  EXPECT_EQ(store().getInt("unicornpurchase"), 1);
  EXPECT_EQ(text(shop->doublePowerText), "1");
  EXPECT_EQ(text(game::MainMenuScreen::Instance()->unicornPurchaseNo), "1") << "the menu's badge follows";
}

TEST_F(UnicornShop, TooFewCoinsHidesTheBuyButtonAndChangesNothing) {
  open(299);
  // Shown first, so that finding it inactive afterwards proves the refused purchase hid it.
  shop->coinBtn.setActive(true);
  shop->DoubleTapBuyerCallBack();
  EXPECT_FALSE(shop->coinBtn.get()->activeSelf());
  EXPECT_EQ(store().getInt("coins"), 299);
  EXPECT_EQ(store().getInt("unicornpurchase"), 0);
}

TEST_F(UnicornShop, TheFifthBuyUnlocksItsMissionAndLaterBuysLeaveIt) {
  // Six buys at 300 coins cost 1800, so no purchase here fails for lack of money.
  open(3000);
  for (int i = 0; i < 4; ++i) shop->DoubleTapBuyerCallBack();
  EXPECT_EQ(store().getString("Mission5"), "locked");
  shop->DoubleTapBuyerCallBack();
  EXPECT_EQ(store().getString("Mission5"), "Unlocked");
  EXPECT_TRUE(game::MainMenuScreen::Instance()->missionCompleteSplash.get()->activeSelf());
  // A value the shop did not write makes a repeated unlock visible: the sixth buy would turn it
  // back to "Unlocked".
  store().setString("Mission5", "Completed");
  shop->DoubleTapBuyerCallBack();
  EXPECT_EQ(store().getString("Mission5"), "Completed");
  EXPECT_EQ(store().getInt("unicornpurchase"), 6);
}

TEST_F(UnicornShop, ClosingRestoresNormalSpeedAndHidesThePopup) {
  open(0);
  // Starts from a stopped clock, so the 1.0 below has to come from the close callback.
  te->setTimeScale(0);
  shop->closeDoubleTapPopUp();
  EXPECT_EQ(te->time().timeScale, 1.0f);
  EXPECT_FALSE(shop->object().activeSelf());
}

}  // namespace
