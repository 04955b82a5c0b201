// Home and restart from the run HUD: the game scene reloads after a wait in real time, also
// while paused, and a restart goes straight into a new run.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"
#include "game/ui/navigation/MenuManager.h"
#include "tests/support/test_engine.h"

namespace {

using game::GameState;

// waitSeconds is the expected time from the button to the reload, counted in real time, so the
// paused and unpaused rows of one way share the same value.
struct LeaveCase {
  const char* name;
  bool restart;
  bool paused;
  double waitSeconds;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheRun : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheRun, ReloadsAfterItsRealTimeWait) {
  const auto& c = GetParam();
  testing_support::TestEngine te{testing_support::TestEngineOptions{.dataRoot = testing_support::gameDataRoot()}};
  ASSERT_TRUE(te->loadSceneNow("Game Play"));
  te.frames(2);
  // Opening the HUD on top of the main menu is what starts the run here.
  game::MenuManager::Instance()->PushMenu(GameState::HUDController);
  te.frames(2);
  auto* hud = game::HudController::Instance();
  ASSERT_TRUE(hud && hud->object().activeInHierarchy());
  // A low record, so that the run's score of 502 - 2 = 500 beats it and has to be stored on the
  // way out.
  te->store().setInt("highScore", 10);
  eng::Object* runner = game::GamePlayManager::instance()->player.get();
  ASSERT_TRUE(runner);
  runner->transform().setPosition({0, 0, 502});
  // The score is taken from the runner's position during a frame, so it has to be brought up to
  // date before leaving, above all in the paused rows.
  te.frames(1);

  if (c.paused) {
    hud->PauseCallBack();
    ASSERT_FLOAT_EQ(te->time().timeScale, 0);
  }
  // Remembered as a number, since the objects of this scene are gone after the reload.
  int scene = te->sceneId();
  if (c.restart) {
    // ReStart is followed by the answer to its question; the two together set off the reload.
    hud->ReStart();
    hud->OnNoClicked();
  } else {
    hud->HomeCallBack();
  }
  // Checked without a frame in between, so the loading screen has to appear in the call itself.
  EXPECT_TRUE(hud->Loading.get()->activeInHierarchy());
  // The reload is bracketed by 0.1 s on either side: home between 4.9 and 5.1 s, restart between
  // 4.4 and 4.6 s.
  te.seconds(c.waitSeconds - 0.1);
  EXPECT_EQ(te->sceneId(), scene) << "still waiting";
  te.seconds(0.2);
  ASSERT_NE(te->sceneId(), scene) << "reloaded";
  // The new scene needs a few frames to build its menu stack. From here on hud and runner belong
  // to the old scene, so the checks ask for the instances again.
  te.frames(3);
  // Also holds for the paused rows, where the scale was 0 when the scene was left.
  EXPECT_FLOAT_EQ(te->time().timeScale, 1);
  auto expected = c.restart ? std::vector<GameState>{GameState::MainMenu, GameState::HUDController}
                            : std::vector<GameState>{GameState::MainMenu};
  EXPECT_EQ(game::MenuManager::Instance()->stackContents(), expected);
  if (c.restart) {
    EXPECT_EQ(game::Game::gameState, game::Game::GameState::Playing);
  }
  EXPECT_GE(te->store().getInt("highScore"), 500) << "the run's score was stored as the new record";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheRun,
                         ::testing::Values(LeaveCase{"Home", false, false, 5}, LeaveCase{"HomePaused", false, true, 5},
                                           LeaveCase{"Restart", true, false, 4.5},
                                           LeaveCase{"RestartPaused", true, true, 4.5}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
