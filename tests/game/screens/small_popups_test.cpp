// The small popups: the high-score panel, the more-games list and the older pause screen.
#include <gtest/gtest.h>

#include "engine/core/links.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/core/Game.h"
#include "game/core/GameSettings.h"
#include "game/core/ScriptDontDestory.h"
#include "game/runner/PlayerScript.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/HighScorePanelScript.h"
#include "game/ui/screens/MoreGames.h"
#include "game/ui/screens/PauseScreenScript.h"
#include "tests/support/test_engine.h"

namespace {

// Checks three popups, each reached in its own way. The high-score panel comes at the end of a
// played-out game over, the older pause screen and the link cases run on bare objects without a
// scene, and the main menu's list is worked through its own buttons. Opened links are read from
// the engine's record of them.
struct Popups : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
};

TEST_F(Popups, TheHighScorePanelShowsTheRecordTheGameOverJustStored) {
  te->store().setInt("GDRPEnable", 1);
  te->store().setInt("highScore", 300);
  ASSERT_TRUE(te->loadSceneNow("Game Play"));
  game::ScriptDontDestory::Instance()->checkFromGameOver = true;
  te.seconds(0.5);
  game::GamePlayManager::instance()->GameIsOver();
  // No frame runs between the end of the run and this move, so the game-over sequence already
  // finds the runner far down the track, which is what takes the score past the stored 300.
  game::PlayerScript::instance()->transform().setPosition({0, 0, 642.5f});
  // The first 1.35 s bring up the offer to continue, and the other 5.05 s let its countdown run
  // out.
  te.seconds(1.35 + 5.05);
  ASSERT_EQ(game::MenuManager::Instance()->stackContents().back(), game::GameState::HighScorePanel);
  auto* panel = te->findObjectOfType<game::HighScorePanelScript>();
  ASSERT_TRUE(panel);
  const int stored = te->store().getInt("highScore", 0);
  EXPECT_GT(stored, 300) << "the run set a record";
  // The panel is compared with the stored number, not a fixed one, so the test does not depend on
  // the exact score.
  EXPECT_EQ(panel->bestScoreShow.get()->text, std::to_string(stored));
  // A mask of 32 is 1 << 5, which leaves layer 5 as the only one drawn.
  EXPECT_EQ(eng::Engine::get().render().mainCamera()->cullingMask, 32) << "only the panel's layer is drawn";
}

struct StoreLink {
  const char* id;
  const char* link;
};

class MoreGamesLinks : public Popups, public ::testing::WithParamInterface<StoreLink> {};

TEST_P(MoreGamesLinks, AGameButtonOpensItsStorePage) {
  eng::Object* o = te->createObject("MoreGames");
  auto* more = o->addComponent<game::MoreGames>();
  more->GameClicked(GetParam().id);
  // Stops here if no link was opened, since back() on an empty list is undefined.
  ASSERT_FALSE(te->links().opened().empty());
  EXPECT_EQ(te->links().opened().back(), GetParam().link);
  more->OnMoreGamesCross();
  EXPECT_FALSE(o->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Ids, MoreGamesLinks,
                         ::testing::Values(StoreLink{"com.lanerushteam.skyhop", "market://details?id=com.lanerushteam.skyhop"},
                                           StoreLink{"", "market://details?id="}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST_F(Popups, TheOlderPauseScreenResumesTheRunAndGoesAwayASecondLater) {
  eng::Object* o = te->createObject("PauseScreen");
  auto* pause = o->addComponent<game::PauseScreenScript>();
  // The component needs a frame before its instance and rest position can be read.
  te.frames(1);
  EXPECT_EQ(game::PauseScreenScript::instance(), pause);
  EXPECT_EQ(o->transform().position(), game::PauseScreenScript::kRestPosition);
  pause->BringItForward();
  te.seconds(0.85);
  const eng::Vec3 shown = o->transform().localPosition();
  EXPECT_NEAR(shown.x, -20, 0.01);
  EXPECT_NEAR(shown.y, 20, 0.01);
  // There is no run behind this screen, so the paused state is set by hand to give the resume
  // button something to change.
  game::Game::gameState = game::Game::GameState::Pause;
  pause->ResumeButtonClicked();
  EXPECT_EQ(game::Game::gameState, game::Game::GameState::Playing);
  // At 0.9 s the screen has slid to x -14 but must still exist; the further 0.15 s makes 1.05 s,
  // just past the moment it is destroyed.
  te.seconds(0.9);
  EXPECT_NEAR(o->transform().localPosition().x, -14, 0.01);
  ASSERT_TRUE(game::PauseScreenScript::instance());
  te.seconds(0.15);
  EXPECT_EQ(game::PauseScreenScript::instance(), nullptr) << "destroyed 1 s after the press";
}

}  // namespace

namespace {

// The main menu's more-games button opens the list; a game's row opens its store page and
// the cross puts the list away.
TEST_F(Popups, TheMainMenusMoreGamesListOpensAStorePageAndCloses) {
  te->store().setInt("GDRPEnable", 1);
  ASSERT_TRUE(te->loadSceneNow("Game Play"));
  te.frames(2);
  eng::Object* list = te->find("Canvas/MainMenu/MoreGamesPopup");
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->activeInHierarchy());
  // Calling click() on the button directly works without opening the side menu, whose buttons wait
  // off the canvas until then.
  te->find("Canvas/MainMenu/Items/Side/MoreGames")->getComponent<eng::Button>()->click();
  EXPECT_TRUE(list->activeInHierarchy());
  te->find("Canvas/MainMenu/MoreGamesPopup/Panel/SkyHop")->getComponent<eng::Button>()->click();
  ASSERT_FALSE(te->links().opened().empty());
  // The expected link is built from the game's own settings, so changing the prefix there does not
  // break this test.
  EXPECT_EQ(te->links().opened().back(),
            game::GameSettings::get().links.moreGamesPrefix + "com.lanerushteam.skyhop");
  te->find("Canvas/MainMenu/MoreGamesPopup/Panel/Close")->getComponent<eng::Button>()->click();
  EXPECT_FALSE(list->activeInHierarchy());
}

}  // namespace
