// What a new player's eye falls on, measured on the real screens: buttons that slide out over
// the title, notices over the runner, a hint for a unicorn run the player does not have, a
// reward button whose amount lands on its label, a home button out of line with its
// neighbour, and buttons whose look says the opposite of what a tap does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/ScriptDontDestory.h"
#include "game/ui/hud/GameOverPannel.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "tests/support/test_engine.h"

namespace {

// Loads the game's scenes, brings each to the moment a player would see, and checks canvas
// rectangles, visibility and button looks there. The Screens fixture opens the menu, starts a run
// or ends one; the tests then measure widgets by path. Two rectangles count as apart when at least
// gap units separate them on one axis: with a gap of 4, a box ending at x 100 clears one starting
// at 104 but not one starting at 103. Stored values are written before the scene loads, and time
// moves only when a test advances frames or seconds.
bool apart(const eng::Rect& a, const eng::Rect& b, float gap) {
  return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y || b.y + b.h + gap <= a.y;
}

struct Screens : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  eng::Object* at(const std::string& path) {
    eng::Object* o = te->find(path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  // A missing object has already been reported by at(), so the empty rectangle only keeps the test
  // from dereferencing null.
  eng::Rect rect(const std::string& path) {
    eng::Object* o = at(path);
    return o ? eng::canvasRect(*o) : eng::Rect{};
  }
  // Unlike at(), a missing path is no failure here and simply counts as not shown.
  bool shown(const std::string& path) {
    eng::Object* o = te->find(path);
    return o && o->activeInHierarchy();
  }
  void openMenu() {
    te->store().setInt("GDRPEnable", 1);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    te.frames(2);
  }
  // Straight into a run, as a restart does.
  void startRun(int unicornRuns = 0, int coins = 0) {
    te->store().setInt("GDRPEnable", 1);
    te->store().setInt("unicornpurchase", unicornRuns);
    te->store().setInt("coins", coins);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    // Set after the load but before any frame runs, so the scene's first frames already see it and
    // go into the run. The half second then has to be enough to reach Playing, which the assert
    // checks.
    game::ScriptDontDestory::Instance()->checkFromGameOver = true;
    te.seconds(0.5);
    ASSERT_EQ(game::Game::gameState, game::Game::GameState::Playing);
  }
  // Leaves the game on the offer to continue, where ContinueForCoins looks at its button. The
  // final panel comes only after a further countdown, which a test has to wait out itself.
  void die() {
    game::GamePlayManager::instance()->GameIsOver();
    te.seconds(1.35);
  }
};

TEST_F(Screens, TheSideMenuOpensClearOfTheTitleAndEveryOtherButtonAndClosesOffTheCanvas) {
  openMenu();
  const char* const side[] = {"Sound", "Like", "MoreGames", "Privacy"};
  // The closed side menu must end at or left of the canvas edge: a button 120 wide at x -120 has
  // its right edge at 0 and just passes.
  for (const char* b : side) EXPECT_LE(rect(std::string("Canvas/MainMenu/Items/Side/") + b).x + rect(std::string("Canvas/MainMenu/Items/Side/") + b).w, 0) << b;
  game::MainMenuScreen::Instance()->MenuBtnCallBack();
  // Lets the slide finish, since rectangles taken midway would not show where the buttons come to
  // rest.
  te.seconds(1);
  const char* const others[] = {"Title", "Menu", "FreeCoins", "TopBar", "Row", "Play"};
  // Checks all 24 pairs of a side button and another item, with at least 4 units between them.
  for (const char* b : side)
    for (const char* o : others)
      EXPECT_TRUE(apart(rect(std::string("Canvas/MainMenu/Items/Side/") + b), rect(std::string("Canvas/MainMenu/Items/") + o), 4))
          << b << " lies on or against " << o;
}

// Where the follow camera shows the runner on a 540 x 960 screen, in canvas units.
constexpr eng::Rect kRunner{130, 150, 280, 250};

TEST_F(Screens, UnicornNoticesKeepClearOfTheRunner) {
  startRun();
  // Only positions matter here: rect() does not ask whether a notice is shown, so a run without
  // unicorns can still check them all. A gap of 0 lets edges touch.
  for (const char* w : {"UnicornStock", "UnicornSave", "DoubleTapHint", "UnicornBar"})
    EXPECT_TRUE(apart(rect(std::string("Canvas/HUDController/") + w), kRunner, 0)) << w << " covers the runner";
}

struct HintCase {
  int unicornRuns;
  bool shownAtStart;
};

class RunStartHint : public Screens, public ::testing::WithParamInterface<HintCase> {};

TEST_P(RunStartHint, ShowsOnlyToAPlayerWithAUnicornRunAndOnlyForAWhile) {
  startRun(GetParam().unicornRuns);
  // startRun() has already run half a second, so the hint is looked at 0.5 s into the scene and
  // again at 4.5 s, by when it must be gone whatever the stock.
  EXPECT_EQ(shown("Canvas/HUDController/DoubleTapHint"), GetParam().shownAtStart);
  te.seconds(4);
  EXPECT_FALSE(shown("Canvas/HUDController/DoubleTapHint"));
}

INSTANTIATE_TEST_SUITE_P(Stocks, RunStartHint, ::testing::Values(HintCase{0, false}, HintCase{1, true}, HintCase{3, true}),
                         [](const auto& p) { return "stock" + std::to_string(p.param.unicornRuns); });

TEST_F(Screens, TheRunStartHintGoesWhenAUnicornRunStarts) {
  startRun(2);
  ASSERT_TRUE(shown("Canvas/HUDController/DoubleTapHint"));
  // Just two frames follow, so it is the unicorn run that must hide the hint and not the passing
  // of time.
  game::GameManager::Instance()->UnicornActiveOnDoubleTap();
  te.frames(2);
  EXPECT_FALSE(shown("Canvas/HUDController/DoubleTapHint"));
}

TEST_F(Screens, TheFinalPanelShowsTheDoubledCountAndTheTwoXButtonComesBackWithItsLabelClear) {
  // A record this high keeps the short run from beating it; a new record would bring up the
  // high-score panel at the end of the countdown instead of the final panel.
  te->store().setInt("highScore", 100000);
  startRun();
  // Twelve coins put in by hand make the doubled text predictable: 12 x 2 = 24.
  game::GamePlayGUI::instance()->coinsCollected = 12;
  die();
  te.seconds(5.5);  // past the countdown: the final panel
  ASSERT_TRUE(shown("Canvas/GameOver/Final"));
  game::GameOverPannel::Instance()->doubleReward2xbtn();
  EXPECT_EQ(at("Canvas/GameOver/Final/Panel/Coins")->getComponent<eng::Text>()->text, "24") << "the count banked";
  te.seconds(5.5);
  ASSERT_TRUE(shown("Canvas/GameOver/Final/Panel/Double")) << "it comes back every 5 s";
  std::vector<eng::Object*> texts;
  // Blank or hidden labels draw nothing, so only the texts the player can see are compared.
  for (eng::Object* c : at("Canvas/GameOver/Final/Panel/Double")->children())
    if (auto* t = c->getComponent<eng::Text>(); t && !t->text.empty() && c->activeInHierarchy()) texts.push_back(c);
  // Starting j after i compares each pair once and never a text with itself.
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_TRUE(apart(eng::canvasRect(*texts[i]), eng::canvasRect(*texts[j]), 0))
          << texts[i]->path() << " is drawn over " << texts[j]->path();
}

TEST_F(Screens, TheHomeButtonIsAsTallAsItsNeighbourAndInLineWithIt) {
  openMenu();
  // Measured from the main menu without opening the final panel, as the layout does not depend on
  // it being shown.
  eng::Rect home = rect("Canvas/GameOver/Final/Panel/Home"), twice = rect("Canvas/GameOver/Final/Panel/Restart2x");
  EXPECT_FLOAT_EQ(home.h, twice.h);
  EXPECT_FLOAT_EQ(home.y, twice.y);
  EXPECT_TRUE(apart(home, twice, 8));
  // The pair spans the play-again button above it.
  eng::Rect again = rect("Canvas/GameOver/Final/Panel/Restart");
  // Taking the smaller left edge and the larger right edge makes the check hold whichever of the
  // two buttons stands on the left.
  EXPECT_FLOAT_EQ(std::min(home.x, twice.x), again.x);
  EXPECT_FLOAT_EQ(std::max(home.x + home.w, twice.x + twice.w), again.x + again.w);
}

struct PriceCase {
  int coins;
  bool looksPayable;
};

class ContinueForCoins : public Screens, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ContinueForCoins, LooksPayableExactlyWhenTheBalanceCoversThePrice) {
  startRun(0, GetParam().coins);
  die();  // the first continue costs 200
  eng::Object* button = at("Canvas/GameOver/SaveMe/Panel/Coins");
  ASSERT_TRUE(button);
  // Comparing the two truths catches both mistakes: a bright button at 199 coins and a dimmed one
  // at 200. The alpha is that of the whole group, so dimming a parent counts too.
  EXPECT_EQ(eng::groupAlpha(*button) > 0.9f, GetParam().looksPayable);
  EXPECT_TRUE(button->getComponent<eng::Button>()->interactable) << "a tap still tells the player why not";
}

INSTANTIATE_TEST_SUITE_P(Balances, ContinueForCoins,
                         ::testing::Values(PriceCase{0, false}, PriceCase{199, false}, PriceCase{200, true},
                                           PriceCase{5000, true}),
                         [](const auto& p) { return "coins" + std::to_string(p.param.coins); });

TEST_F(Screens, TheConsentOkButtonLooksAsLiveAsItIs) {
  // Nothing is stored first, so the start-up scene has to ask for consent and the button is on
  // show.
  ASSERT_TRUE(te->loadSceneNow("Start Up"));
  te.frames(2);
  eng::Object* ok = at("Canvas/Consent/Panel/Ok");
  ASSERT_TRUE(ok && ok->activeInHierarchy());
  ASSERT_TRUE(ok->getComponent<eng::Button>()->interactable);
  // The spread between the strongest and weakest channel measures how colourful the button is: a
  // grey of 0.5, 0.5, 0.5 gives 0, while 0.2, 0.7, 0.3 gives 0.5 and passes.
  eng::Color c = ok->getComponent<eng::Image>()->color;
  // A live button wears a colour; grey is how a disabled one looks.
  EXPECT_GT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.3f);
}

}  // namespace
