// The tutorial's prompts and its stored on/off flag, in the real game scene.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/ui/screens/TutorialManager.h"
#include "tests/support/test_engine.h"

namespace {

// Drives the tutorial manager in the "Game Play" scene and judges each prompt by whether its
// object is active in the hierarchy. open() comes first in each test, and again after a restart,
// because tm() needs the manager of the loaded scene. The on/off flag is read from the engine's
// store under the manager's own key.
struct Tutorial : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  void open() {
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    te.frames(1);
    ASSERT_TRUE(tm());
  }
  game::TutorialManager* tm() { return game::TutorialManager::Instance(); }
  bool jumpShown() { return tm()->upArrow.get()->object().activeInHierarchy(); }
  bool slideShown() { return tm()->DownArrow.get()->object().activeInHierarchy(); }
  bool laneShown() { return tm()->LeftRight.get()->activeInHierarchy(); }
};

TEST_F(Tutorial, AFirstStartStoresZeroAndShowsEachPrompt) {
  open();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(te->store().getInt(tm()->value, -1), 0);
  EXPECT_TRUE(tm()->isTutorialPlay);
  tm()->JumpText();
  EXPECT_TRUE(jumpShown());
  tm()->SlideText();
  EXPECT_TRUE(slideShown());
  tm()->TiltLeftRight();
  EXPECT_TRUE(laneShown());
  tm()->GameOver();
  EXPECT_FALSE(jumpShown() || slideShown() || laneShown());
}

TEST_F(Tutorial, AfterTutorailOffNoPromptShowsInThisRunOrAnyLaterOne) {
  open();
  tm()->TutorailOff();
  EXPECT_EQ(te->store().getInt(tm()->value, 0), 1);
  tm()->JumpText();
  tm()->TiltLeftRight();
  EXPECT_FALSE(jumpShown() || laneShown());
  te.restart();
  open();
  EXPECT_FALSE(tm()->isTutorialPlay);
  tm()->SlideText();
  EXPECT_FALSE(slideShown());
}

TEST_F(Tutorial, ASecondPromptWithinTwoSecondsGoesWithTheFirstOnesTimer) {
  open();
  tm()->JumpText();
  te.seconds(1.5);
  tm()->SlideText();
  // This is 1.95 s after the jump prompt; the next 0.1 s passes its 2 s mark, when the slide
  // prompt has had only 0.55 s.
  te.seconds(0.45);
  EXPECT_TRUE(jumpShown() && slideShown());
  te.seconds(0.1);
  EXPECT_FALSE(jumpShown());
  EXPECT_FALSE(slideShown()) << "the slide prompt left at 2 s with the jump prompt";
}

}  // namespace
