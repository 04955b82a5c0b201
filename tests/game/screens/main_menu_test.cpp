// The main menu in the real game scene.
#include <gtest/gtest.h>

#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "tests/support/test_engine.h"

namespace {

using game::GameState;

// Opens the main menu from chosen stored settings and drives it through its button callbacks
// instead of clicks. Sound, mission and coin values go into the store before open(), which loads
// the scene and confirms that the menu is the current state. The tests then read the menu's
// widgets, the sound channels, the store or the menu stack, advancing time where a delayed run
// start is involved.
struct MainMenu : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  eng::SettingsStore& store() { return te->store(); }
  game::MainMenuScreen* menu() { return game::MainMenuScreen::Instance(); }
  void open() {
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    te.frames(2);
    ASSERT_EQ(game::GameManager::Instance()->currentState, GameState::MainMenu);
  }
};

TEST_F(MainMenu, OpensMutedWhenSoundIsStoredOffAndTheToggleTurnsItOn) {
  store().setString("issoundon", "False");
  open();
  auto* sm = game::SoundManager::Instance();
  // All three channels must be muted, so no cue can be heard through one that was forgotten.
  for (auto* ch : {sm->BGM.get(), sm->oneshot.get(), sm->otherLoop.get()}) EXPECT_TRUE(ch->mute);
  EXPECT_FLOAT_EQ(sm->BGM.get()->volume, 0.4f) << "cues still set the volume";
  EXPECT_EQ(menu()->_SoundImage.get()->sprite, menu()->_SoundOffSprite);
  menu()->Sound();
  for (auto* ch : {sm->BGM.get(), sm->oneshot.get(), sm->otherLoop.get()}) EXPECT_FALSE(ch->mute);
  EXPECT_EQ(store().getString("issoundon"), "True");
}

struct Badge {
  const char* mission0;
  const char* mission1;
  bool shown;
};

class MissionBadge : public MainMenu, public ::testing::WithParamInterface<Badge> {};

// With both missions open, the second decides: Unlocked then Completed hides the badge, while
// Completed then Unlocked shows it. A locked second mission is passed over, so the first decides,
// and two locked ones show nothing.
TEST_P(MissionBadge, TheLastNonLockedMissionDecides) {
  store().setString("Mission0", GetParam().mission0);
  store().setString("Mission1", GetParam().mission1);
  open();
  EXPECT_EQ(menu()->missionCompleteSplash.get()->activeInHierarchy(), GetParam().shown);
  auto* pulse = menu()->missionBtn.get()->getComponent<eng::TweenScale>();
  // The pulse has to be both enabled and playing to count, and it must agree with the badge.
  EXPECT_EQ(pulse->enabled() && pulse->isPlaying(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Orders, MissionBadge,
                         ::testing::Values(Badge{"Unlocked", "Completed", false}, Badge{"Completed", "Unlocked", true},
                                           Badge{"Unlocked", "locked", true}, Badge{"locked", "locked", false}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST_F(MainMenu, PlayStartsTheRunFourSecondsLater) {
  store().setInt("GDRPEnable", 1);
  open();
  menu()->PlayButtonClicked();
  menu()->GotoGamePlay();
  // The two waits bracket the delay: at 3.9 s the menu is still current, and at 4.1 s the run's
  // screen lies on top of it.
  te.seconds(3.9);
  EXPECT_EQ(game::GameManager::Instance()->currentState, GameState::MainMenu);
  te.seconds(0.2);
  EXPECT_EQ(game::MenuManager::Instance()->stackContents(),
            (std::vector<GameState>{GameState::MainMenu, GameState::HUDController}));
}

TEST_F(MainMenu, LeavingWithinFourSecondsCancelsTheRunStart) {
  open();
  menu()->GotoGamePlay();
  te.seconds(1);
  menu()->StoreCallBack();
  // Five seconds have passed since the start was asked for, well beyond the four-second delay, so
  // a start that had survived would show on the stack.
  te.seconds(4);
  EXPECT_EQ(game::MenuManager::Instance()->stackContents(),
            (std::vector<GameState>{GameState::MainMenu, GameState::STORE}));
}

TEST_F(MainMenu, TheConsentPopupShowsUntilConsentIsGivenAndWithdrawingReopensIt) {
  open();
  EXPECT_TRUE(menu()->GDPRPopup.get()->activeInHierarchy());
  menu()->OnWithdrawButtonClicked();
  // Confirming the withdrawal must bring back the accept button and not the step that follows it.
  menu()->OnSettingsYesClicked();
  EXPECT_EQ(store().getInt("GDRPEnable", 0), 0) << "withdrawing stores nothing";
  EXPECT_TRUE(menu()->AccetptButton.get()->activeInHierarchy());
  EXPECT_FALSE(menu()->AfterOk.get()->activeInHierarchy());
}

TEST_F(MainMenu, TheUnicornPopupOffersTheBuyButtonFromExactlyThreeHundredCoins) {
  store().setInt("coins", 300);
  open();
  menu()->DoubleTapPowerCallBack();
  EXPECT_TRUE(menu()->doulbeBuyerBtn.get()->activeInHierarchy());
  EXPECT_FALSE(menu()->doubleTapStoreBtn.get()->activeInHierarchy());
  store().setInt("coins", 299);
  // Calling the callback again makes the popup read the balance afresh; one coin fewer swaps the
  // buy button for the one leading to the store.
  menu()->DoubleTapPowerCallBack();
  EXPECT_FALSE(menu()->doulbeBuyerBtn.get()->activeInHierarchy());
  EXPECT_TRUE(menu()->doubleTapStoreBtn.get()->activeInHierarchy());
}

}  // namespace
