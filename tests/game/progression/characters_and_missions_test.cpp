// The character selection and the missions screen on the real game scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/progression/Character_Selection.h"
#include "game/progression/DoubleTapPowerController.h"
#include "game/progression/Mission.h"
#include "game/progression/MissionsPanel.h"
#include "game/ui/hud/HudController.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "tests/support/test_engine.h"

namespace {

// Runs the real game scene, works the character and missions screens by button calls or taps, and
// checks the outcome in the settings store, the materials and the menu's widgets. Values that the
// scene reads at start-up go into the store before load. A screen is then opened by pushing its
// state, running a frame and looking the live object up. The prices are indexed by girl minus one,
// so kCosts[1], 5000, belongs to girl 2.
constexpr int kCosts[] = {1500, 5000, 15000};  // the scene's prices of girls 1, 2 and 3

struct GameScene : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  eng::SettingsStore& store() { return te->store(); }
  // coins and GDRPEnable are written before the scene loads, so start-up code already sees them.
  // This overwrites any coins a test stored earlier.
  void load(int coins) {
    store().setInt("coins", coins);
    store().setInt("GDRPEnable", 1);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    te.frames(2);
  }
  game::MenuManager& menus() { return *game::MenuManager::Instance(); }
  // An empty reference counts as not shown, and so does an object that is switched on under a
  // parent that is off.
  bool shown(const eng::ObjRef& o) { return o.get() && o.get()->activeInHierarchy(); }
};

struct Characters : GameScene {
  game::Character_Selection* screen = nullptr;
  void open(int coins) {
    load(coins);
    openScreen();
  }
  // The screen is looked up again after each push, so the pointer is refreshed when a test leaves
  // the screen and comes back.
  void openScreen() {
    menus().PushMenu(game::GameState::CharacterSelection);
    te.frames(1);
    screen = te->findObjectOfType<game::Character_Selection>();
    ASSERT_TRUE(screen);
  }
  // Presses Next k times from wherever the screen stands, so it lands on girl k only from girl 0,
  // as just after opening, and for k up to 3.
  void browseTo(int k) {
    for (int i = 0; i < k; ++i) screen->OnButtonPress("Next");
  }
  // The dress is the main texture of the material that bodyTexture names, such as girl_2.
  std::string dress() { return eng::materials().get(screen->bodyTexture).mainTexture; }
};

TEST_F(Characters, ExactlyThePriceBuysAGirlOnceAndLeavesForTheMenuWithHerChosen) {
  open(kCosts[1]);
  browseTo(2);
  EXPECT_EQ(screen->count, 2);
  EXPECT_EQ(dress(), "girl_2");
  EXPECT_TRUE(shown(screen->coinBtn));
  EXPECT_FALSE(shown(screen->selectBtn));
  EXPECT_EQ(screen->charcCoinText.get()->text, std::to_string(kCosts[1]));
  // Play both buys and chooses. A balance equal to the price is enough: 5000 - 5000 leaves 0,
  // Purchase2 becomes 1 and playerSelect becomes 2.
  screen->OnButtonPress("Play");
  EXPECT_EQ(store().getInt("coins"), 0);
  EXPECT_EQ(store().getInt("Purchase2"), 1);
  EXPECT_EQ(store().getInt("playerSelect"), 2);
  EXPECT_EQ(menus().stackContents().back(), game::GameState::MainMenu);
  EXPECT_EQ(eng::materials().get("player_body").mainTexture, "girl_2") << "the menu's girl wears the new dress";
  // Owned now: choosing her again costs nothing.
  store().setInt("playerSelect", 0);
  // playerSelect was just put back to 0, so the 2 checked at the end can come only from the second
  // Play. With no coins left, a Play that charged 5000 again could not choose her.
  openScreen();
  browseTo(2);
  EXPECT_TRUE(shown(screen->selectBtn));
  EXPECT_FALSE(shown(screen->coinBtn));
  screen->OnButtonPress("Play");
  EXPECT_EQ(store().getInt("coins"), 0);
  EXPECT_EQ(store().getInt("playerSelect"), 2);
}

TEST_F(Characters, TooFewCoinsShowTheNoticeAndNeverStoreAnUnownedGirlAsChosen) {
  // 14999 coins, one short of the price of girl 3.
  open(kCosts[2] - 1);
  browseTo(3);
  screen->OnButtonPress("Play");
  EXPECT_TRUE(shown(screen->notEnoughCoin));
  EXPECT_EQ(store().getInt("coins"), kCosts[2] - 1);
  EXPECT_EQ(store().getInt("Purchase3"), 0);
  EXPECT_EQ(store().getInt("playerSelect"), 0);
  EXPECT_EQ(menus().stackContents().back(), game::GameState::CharacterSelection);
  te.seconds(0.6);
  EXPECT_FALSE(shown(screen->notEnoughCoin));
}

TEST_F(Characters, BrowsingStopsAtBothEndsAndTheScreenReopensOnTheFirstGirl) {
  store().setInt("Purchase2", 1);
  store().setInt("playerSelect", 2);
  open(0);
  EXPECT_EQ(screen->count, 0) << "opens on girl 0 whatever girl is chosen";
  EXPECT_EQ(dress(), "girl_0");
  screen->OnButtonPress("Previous");
  EXPECT_EQ(screen->count, 0);
  // Five presses from girl 0 stop at girl 3, the last one, so the single Previous below lands on
  // girl 2.
  browseTo(5);
  EXPECT_EQ(screen->count, 3);
  EXPECT_EQ(dress(), "girl_3");
  screen->OnButtonPress("Previous");
  EXPECT_TRUE(shown(screen->selectBtn)) << "girl 2 is owned";
  EXPECT_TRUE(shown(screen->chosenBadge));
  screen->BackBtnPressed();
  openScreen();
  EXPECT_EQ(screen->count, 0);
  EXPECT_EQ(dress(), "girl_0");
}

TEST_F(Characters, TheRunnerAndHerUnicornWearTheChosenDressFromTheStart) {
  store().setInt("Purchase3", 1);
  store().setInt("playerSelect", 3);
  // load is enough here, with no character screen opened: the stored choice is applied during the
  // scene's own start-up.
  load(0);
  for (const char* m : {"player_body", "unicorn_rider_0", "unicorn_rider_1", "unicorn_rider_2"})
    EXPECT_EQ(eng::materials().get(m).mainTexture, "girl_3") << m;
}

TEST_F(Characters, OwningEveryGirlUnlocksItsMission) {
  // The key of girl 1 is Purchase with no number, while girls 2 and 3 have Purchase2 and
  // Purchase3. With the first two owned and exactly 15000 coins, buying girl 3 completes the set.
  store().setInt("Purchase", 1);
  store().setInt("Purchase2", 1);
  open(kCosts[2]);
  EXPECT_EQ(store().getString("Mission8"), "locked");
  browseTo(3);
  screen->OnButtonPress("Play");
  EXPECT_EQ(store().getString("Mission8"), "Unlocked");
  EXPECT_TRUE(shown(game::MainMenuScreen::Instance()->missionCompleteSplash));
}

struct Missions : GameScene {
  game::MissionsPanel* panel = nullptr;
  void open(int coins) {
    load(coins);
    menus().PushMenu(game::GameState::MissionsPanel);
    te.frames(1);
    panel = te->findObjectOfType<game::MissionsPanel>();
    ASSERT_TRUE(panel);
  }
  // Mission numbers count from 0 and match the store keys, so row(4) is the row of Mission4.
  game::Mission& row(int i) { return *panel->mission[static_cast<size_t>(i)].get(); }
  eng::Button* claim(int i) { return row(i).coinsBtn.get()->getComponent<eng::Button>(); }
  // A finger on the button's centre, as a player taps it.
  void tap(int i) {
    eng::Rect r = eng::canvasRect(*row(i).coinsBtn.get());
    eng::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    // Down and up go through the input system on separate frames at the same point. The button can
    // therefore refuse the tap when it is locked or hidden, which a direct call to its handler
    // would bypass.
    te->input().pointerDown(p);
    te.frames(1);
    te->input().pointerUp(p);
    te.frames(2);
  }
};

TEST_F(Missions, EachRowShowsItsStateFromTheStore) {
  // Mission0 is left unwritten and its row must read as locked; rows 1 and 2 cover the other two
  // states.
  store().setString("Mission1", "Unlocked");
  store().setString("Mission2", "Completed");
  open(0);
  ASSERT_EQ(panel->mission.size(), 10u);
  EXPECT_FALSE(claim(0)->interactable) << "locked";
  EXPECT_TRUE(shown(row(0).coinsBtn));
  EXPECT_TRUE(claim(1)->interactable) << "unlocked";
  EXPECT_FALSE(shown(row(2).coinsBtn)) << "completed";
  EXPECT_TRUE(shown(row(2).tick));
  // activeSelf reads the badge's own switch whatever its parents do, since the missions screen now
  // lies over the menu.
  EXPECT_TRUE(game::MainMenuScreen::Instance()->missionCompleteSplash.get()->activeSelf()) << "the menu's badge waits";
}

TEST_F(Missions, AClaimPaysOnceAndTheMissionNeverGoesBack) {
  store().setString("Mission4", "Unlocked");
  open(100);
  // The reward is read from the row before the tap, so the sums below hold for any positive amount
  // set in the scene.
  int reward = row(4).coinsOnCompletion;
  ASSERT_GT(reward, 0);
  tap(4);
  EXPECT_EQ(store().getInt("coins"), 100 + reward);
  EXPECT_EQ(store().getString("Mission4"), "Completed");
  EXPECT_FALSE(shown(row(4).coinsBtn)) << "no second claim";
  EXPECT_TRUE(shown(row(4).tick));
  EXPECT_EQ(game::MainMenuScreen::Instance()->lifeTimecoins[0].get()->text, std::to_string(100 + reward));
  EXPECT_FALSE(game::MissionsPanel::unlock(4)) << "a goal met again leaves it completed";
  EXPECT_EQ(store().getString("Mission4"), "Completed");
  eng::Object* particle = game::MainMenuScreen::Instance()->doneParticle.get();
  EXPECT_TRUE(particle->activeSelf());
  // The tap still aims at the place where the button was, so it checks that a hidden button takes
  // no press.
  tap(4);
  EXPECT_EQ(store().getInt("coins"), 100 + reward) << "the button has gone: a second tap pays nothing";
  te.seconds(0.6);
  EXPECT_FALSE(particle->activeSelf());
}

TEST_F(Missions, ALockedMissionsButtonCannotBePressed) {
  open(100);
  tap(0);
  // The test never writes this key: the game itself has stored locked by now, and the tap must not
  // change it.
  EXPECT_EQ(store().getString("Mission0"), "locked");
  EXPECT_EQ(store().getInt("coins"), 100);
}

TEST_F(GameScene, AUnicornBoughtDuringARunLeavesTheMainMenusTextsAlone) {
  load(900);
  auto* menu = game::MainMenuScreen::Instance();
  // Copies of the label texts, taken before the purchase to compare with afterwards.
  std::string coins = menu->lifeTimecoins[0].get()->text, stock = menu->unicornPurchaseNo.get()->text;
  menus().PushMenu(game::GameState::HUDController);
  auto* shop = te->findObjectOfType<game::DoubleTapPowerController>(true);
  ASSERT_TRUE(shop);
  // 900 coins cover one unicorn. The store and the shop's own label change, while the menu's
  // labels keep their old texts.
  shop->DoubleTapBuyerCallBack();
  EXPECT_EQ(store().getInt("unicornpurchase"), 1);
  EXPECT_EQ(shop->doublePowerText.get()->text, "1");
  EXPECT_EQ(menu->lifeTimecoins[0].get()->text, coins);
  EXPECT_EQ(menu->unicornPurchaseNo.get()->text, stock);
}

}  // namespace
