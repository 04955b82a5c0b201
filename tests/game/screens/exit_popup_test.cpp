// The exit confirmation over the main menu.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/ExitMenuScript.h"
#include "tests/support/test_engine.h"

namespace {

using game::GameState;

// Raises the exit question over the main menu with a back key press, then calls the popup's two
// answers directly and reads the outcome from the menu stack and the engine's quit flag. Each test
// starts from its own engine and freshly loaded scene, so one answer cannot affect the other.
struct ExitPopup : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  void SetUp() override {
    te->store().setInt("GDRPEnable", 1);  // no consent question open: the back key asks to leave
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    te.frames(2);
    // Press and release both come before the next frame, so the whole tap has to be noticed in one
    // frame.
    te->input().keyDown(eng::Key::Escape);
    te->input().keyUp(eng::Key::Escape);
    te.frames(2);
  }
  game::ExitMenuScript* popup() { return te->findObjectOfType<game::ExitMenuScript>(); }
};

TEST_F(ExitPopup, StayingReturnsToTheMainMenu) {
  ASSERT_TRUE(popup());
  popup()->ExitNoCallBack();
  auto stack = game::MenuManager::Instance()->stackContents();
  EXPECT_EQ(stack.back(), GameState::MainMenu);
  EXPECT_FALSE(te->quitRequested());
}

TEST_F(ExitPopup, LeavingQuits) {
  ASSERT_TRUE(popup());
  popup()->ExitYesCallBack();
  EXPECT_TRUE(te->quitRequested());
}

}  // namespace
