// The game-over panel in the real game scene: continue, countdown, record branch, missions.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/ScriptDontDestory.h"
#include "game/runner/PlayerScript.h"
#include "game/ui/hud/GameOverPannel.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "tests/support/test_engine.h"

namespace {

using game::GameState;

// Tests first fill the store, then call startRun() and dieWithScore(), and only then use the
// panel. The ASSERT checks inside these helpers leave just the helper, so a test goes on after one
// has failed.
struct GameOver : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  eng::SettingsStore& store() { return te->store(); }

  // Loads the scene straight into a run, as a restart does.
  void startRun() {
    store().setInt("GDRPEnable", 1);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    // Set after the load but before any frame has run, so the scene's first frames already take
    // the way into a run.
    game::ScriptDontDestory::Instance()->checkFromGameOver = true;
    te.seconds(0.5);
    ASSERT_EQ(game::Game::gameState, game::Game::GameState::Playing);
  }
  // Puts the runner where the score reads `score`, then ends the run as a hit does.
  void dieWithScore(int score) {
    game::GamePlayManager::instance()->GameIsOver();  // the runner stops where it is put
    // The score is the whole distance past 2, so 120 becomes z 122.5. The extra half keeps the
    // result away from the edge between two scores.
    game::PlayerScript::instance()->transform().setPosition({0, 0, static_cast<float>(score) + 2.5f});
    // The menu opens about 1.3 s after the end of the run, so this lands just after the opening,
    // with the countdown still at its first number.
    te.seconds(1.35);
    ASSERT_EQ(stack().back(), GameState::GameOver);
  }
  // Listed from the bottom up, so back() is the menu on top.
  std::vector<GameState> stack() { return game::MenuManager::Instance()->stackContents(); }
  // Looked up anew on each call, because a reload replaces the panel and a kept pointer would go
  // stale.
  game::GameOverPannel* panel() { return game::GameOverPannel::Instance(); }
  std::string timerText() { return panel()->timerText.get()->text; }
  bool shown(const eng::ObjRef& r) { return r.get() && r.get()->activeInHierarchy(); }
};

TEST_F(GameOver, ABalanceOfExactlyThePriceContinuesAndLeavesZero) {
  store().setInt("coins", 200);
  startRun();
  dieWithScore(120);
  EXPECT_EQ(game::ScriptDontDestory::Instance()->saveMeCoins, 200) << "the HUD set 100; the panel doubled it";
  // The price equals the balance of 200, so this fails if the purchase asks for more than the
  // price.
  panel()->SaveCallBack();
  EXPECT_EQ(store().getInt("coins"), 0);
  te.seconds(0.35);
  EXPECT_EQ(stack(), (std::vector<GameState>{GameState::HUDController}));
  EXPECT_EQ(game::Game::gameState, game::Game::GameState::Playing);
}

TEST_F(GameOver, ASecondPressBeforeTheHudReturnsChargesNothing) {
  store().setInt("coins", 500);
  startRun();
  dieWithScore(120);
  panel()->SaveCallBack();
  // A few frames pass, but the HUD needs longer than that to return, so the panel can still be
  // pressed.
  te.frames(3);
  panel()->SaveCallBack();
  // 500 - 200 = 300. A second press that got through would either charge again or report too few
  // coins, so both the balance and the notice are checked.
  EXPECT_EQ(store().getInt("coins"), 300);
  EXPECT_FALSE(shown(panel()->notEnoughCoin));
  te.seconds(0.5);
  EXPECT_EQ(stack(), (std::vector<GameState>{GameState::HUDController}));
}

TEST_F(GameOver, TooFewCoinsShowsTheNoticeForOneSecondAndTheCountdownGoesOn) {
  store().setInt("coins", 50);
  startRun();
  dieWithScore(120);
  panel()->SaveCallBack();
  EXPECT_TRUE(shown(panel()->notEnoughCoin));
  EXPECT_EQ(store().getInt("coins"), 50);
  // One reading covers both timers: the notice has gone after its second and the countdown has
  // moved from 5 to 4.
  te.seconds(1.05);
  EXPECT_FALSE(shown(panel()->notEnoughCoin));
  EXPECT_EQ(timerText(), "4");
}

TEST_F(GameOver, TheLastSecondCannotBeBoughtAndTheFinalPanelFollows) {
  store().setInt("coins", 5000);
  // A record far above 120 keeps this run off the record branch, which would open another menu
  // after the countdown.
  store().setInt("highScore", 9000);
  startRun();
  dieWithScore(120);
  EXPECT_EQ(timerText(), "5");
  te.seconds(4.05);
  EXPECT_EQ(timerText(), "1");
  // There are coins enough for the price, so the button is blocked by the last second and not by
  // the balance.
  EXPECT_FALSE(panel()->saveMeBtn.get()->getComponent<eng::Button>()->interactable);
  te.seconds(1.0);
  EXPECT_TRUE(shown(panel()->gameOverPanel));
  EXPECT_FALSE(shown(panel()->saveMePanel));
  // The final panel belongs to the same menu, so the stack does not change when it replaces the
  // offer.
  EXPECT_EQ(stack().back(), GameState::GameOver);
}

TEST_F(GameOver, TheSixthGameOverAsksForARatingFirstAndHoldsTheCountdown) {
  startRun();
  game::ScriptDontDestory::Instance()->rateUsCounter = 5;  // five game overs before this one
  dieWithScore(120);
  EXPECT_TRUE(shown(panel()->rateUsPop));
  EXPECT_FALSE(shown(panel()->saveMePanel));
  EXPECT_EQ(te->time().timeScale, 0.0f);
  // The countdown runs on scaled time, so it still reads 5 after three seconds at scale 0.
  te.seconds(3);
  EXPECT_EQ(timerText(), "5");
  panel()->rateUsNoCallBack();
  EXPECT_TRUE(shown(panel()->saveMePanel));
  te.seconds(1.05);
  EXPECT_EQ(timerText(), "4");
  // The counter starts over rather than growing to 6, and this game over counts as the first of
  // the new round.
  EXPECT_EQ(game::ScriptDontDestory::Instance()->rateUsCounter, 1);
}

TEST_F(GameOver, AScoreEqualToTheRecordTakesTheRecordBranch) {
  store().setInt("highScore", 500);
  startRun();
  dieWithScore(500);
  // Lets the five-second countdown run out, since the record is celebrated after the offer to
  // continue.
  te.seconds(5.05);
  EXPECT_EQ(stack().back(), GameState::HighScorePanel);
  te.seconds(4.5);
  EXPECT_EQ(stack().back(), GameState::GameOver);
  // The previous state tells this second opening from a first one, and declining the rating then
  // leads to the final panel instead of the offer to continue.
  EXPECT_EQ(game::GameManager::Instance()->previousState, GameState::HighScorePanel);
  EXPECT_TRUE(shown(panel()->rateUsPop));
  panel()->rateUsNoCallBack();
  EXPECT_TRUE(shown(panel()->gameOverPanel)) << "after a record, rate-us leads to the final panel";
}

TEST_F(GameOver, TheTwoXOfferCountsForCoinMissionsWithoutPayingOutAtOpening) {
  store().setInt("coins", 1000);
  startRun();
  game::GamePlayGUI::instance()->coinsCollected = 600;
  game::GameManager::is2xEnabled = true;
  dieWithScore(120);
  // The doubling from 600 to 1200 happens as the panel opens and uses up the flag. The stored 1000
  // coins stay as they were, yet the doubled count is what the missions see.
  EXPECT_EQ(game::GamePlayGUI::instance()->coinsCollected, 1200);
  EXPECT_FALSE(game::GameManager::is2xEnabled);
  EXPECT_EQ(store().getInt("coins"), 1000);
  EXPECT_EQ(store().getString("Mission0"), "Unlocked");
  EXPECT_EQ(store().getString("Mission3"), "Unlocked");
}

TEST_F(GameOver, SeveralMissionsUnlockAtTheEndOfOneRunButCompletedOnesStay) {
  startRun();
  // Written before the run ends, because the missions are judged when the panel opens. A score of
  // 3200 must not set this one back to "Unlocked".
  store().setString("Mission4", "Completed");
  dieWithScore(3200);
  EXPECT_EQ(store().getString("Mission1"), "Unlocked");
  EXPECT_EQ(store().getString("Mission4"), "Completed");
  EXPECT_EQ(store().getString("Mission9"), "locked");
  EXPECT_EQ(store().getInt("highScore"), 3200) << "the record is stored when the panel opens";
}

TEST_F(GameOver, RepeatedDoublingSaturatesInsteadOfTurningNegative) {
  store().setInt("coins", 2'000'000'000);
  startRun();
  game::GamePlayGUI::instance()->coinsCollected = 1'500'000'000;
  dieWithScore(120);
  // Twice 1,500,000,000 is 3,000,000,000, above the 32-bit limit of 2,147,483,647, so both the
  // run's coins and the stored balance have to stop at that limit, and a second press must leave
  // them there.
  panel()->doubleReward2xbtn();
  panel()->doubleReward2xbtn();
  EXPECT_EQ(game::GamePlayGUI::instance()->coinsCollected, INT32_MAX);
  EXPECT_EQ(store().getInt("coins"), INT32_MAX);
}

TEST_F(GameOver, RestartAndHomeReloadAfterTheirRealTimeWaitsEvenWhenTimeStands) {
  startRun();
  dieWithScore(120);
  te->setTimeScale(0);
  // Restarting takes two calls: ReStart and then the answer given through OnNoClicked.
  panel()->ReStart();
  panel()->OnNoClicked();
  te.seconds(3.4);
  EXPECT_EQ(stack().back(), GameState::GameOver);
  // The reload falls between 3.4 and 3.9 s although scaled time stands still, and the new run has
  // to begin with the scale back at 1.
  te.seconds(0.5);
  EXPECT_EQ(te->time().timeScale, 1.0f);
  EXPECT_EQ(stack(), (std::vector<GameState>{GameState::MainMenu, GameState::HUDController})) << "a new run";

  // Plays on in the reloaded scene, which also shows that a restarted run can end and be left like
  // the first one.
  dieWithScore(150);
  panel()->HomeCallBack();
  te.seconds(3.6);
  EXPECT_EQ(stack(), (std::vector<GameState>{GameState::MainMenu}));
}

}  // namespace
