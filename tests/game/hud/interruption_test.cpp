// A phone call or the home button during a run: the run pauses itself and stays paused.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/Game.h"
#include "game/core/ScriptDontDestory.h"
#include "game/ui/hud/HudController.h"
#include "tests/support/test_engine.h"

namespace {

struct Interruption : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  // With intoRun the flag is set between the load and the first frames, so the scene goes straight
  // into a run; without it the scene stays on the main menu.
  void load(bool intoRun) {
    te->store().setInt("GDRPEnable", 1);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    if (intoRun) game::ScriptDontDestory::Instance()->checkFromGameOver = true;
    te.seconds(0.5);
  }
};

TEST_F(Interruption, ARunInPlayPausesItselfAndWaitsForTheResumeButton) {
  load(true);
  ASSERT_EQ(game::Game::gameState, game::Game::GameState::Playing);
  te->applicationPause(true);
  // Both halves of an interruption are sent before anything is checked, so the pause has to
  // outlast the return.
  te->applicationPause(false);
  auto* hud = game::HudController::Instance();
  EXPECT_TRUE(hud->pausePanel.get()->activeInHierarchy());
  EXPECT_EQ(te->time().timeScale, 0.0f);
  // Gives a delayed resume time to show itself; the scale must still be 0 after it.
  te.seconds(1);
  EXPECT_EQ(te->time().timeScale, 0.0f) << "coming back does not resume by itself";
  hud->ResumeCallBack();
  EXPECT_EQ(te->time().timeScale, 1.0f);
}

TEST_F(Interruption, OnTheMainMenuNothingPauses) {
  load(false);
  // Only the pausing half is sent, so an unwanted pause would still be in force when the scale and
  // the panel are read.
  te->applicationPause(true);
  EXPECT_EQ(te->time().timeScale, 1.0f);
  EXPECT_FALSE(game::HudController::Instance()->pausePanel.get()->activeInHierarchy());
}

}  // namespace
