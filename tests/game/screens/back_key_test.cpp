// The back key and the run start on the main menu: whatever the player does in whatever
// order, the game ends in a run or on a main menu that answers clicks, and the back key
// closes the question on top before it asks whether to leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/core/GameManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "tests/support/test_engine.h"

namespace {

using game::GameState;

enum class Step { Play, JustPlay, Escape, Stay, Wait };

struct BackKeyScene : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  void open(bool consentGiven = true) {
    te->store().setInt("GDRPEnable", consentGiven ? 1 : 0);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    te.frames(2);
  }
  eng::Object* object(const std::string& path) { return te->find(path); }
  bool shown(const std::string& path) {
    eng::Object* o = object(path);
    return o && o->activeInHierarchy();
  }
  // A click as the player makes it: only a shown button that nothing covers takes it.
  void click(const std::string& path) {
    eng::Object* o = object(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
    auto* b = o->getComponent<eng::Button>();
    ASSERT_TRUE(b);
    ASSERT_EQ(te->ui().coverOf(*b, 540, 960), nullptr) << path << " cannot be clicked";
    b->click();
    te.frames(1);
  }
  void escape() {
    te->input().keyDown(eng::Key::Escape);
    te.frames(1);
    te->input().keyUp(eng::Key::Escape);
    te.frames(1);
  }
  std::vector<GameState> stack() { return game::MenuManager::Instance()->stackContents(); }
  void expectUsableMainMenu() {
    EXPECT_EQ(stack(), std::vector<GameState>{GameState::MainMenu});
    EXPECT_FALSE(shown("Canvas/MainMenu/Loading")) << "the loading overlay stays up with no run coming";
    EXPECT_TRUE(shown("Canvas/MainMenu/Items"));
    auto* play = object("Canvas/MainMenu/Items/Play")->getComponent<eng::Button>();
    EXPECT_EQ(te->ui().coverOf(*play, 540, 960), nullptr) << "Play cannot be clicked";
  }
};

struct Order {
  std::vector<Step> steps;
  bool endsInRun;
};

class RunStartOrder : public BackKeyScene, public ::testing::WithParamInterface<Order> {};

TEST_P(RunStartOrder, EndsInARunOrOnAUsableMainMenu) {
  open();
  for (Step s : GetParam().steps) {
    switch (s) {
      case Step::Play: click("Canvas/MainMenu/Items/Play"); break;
      case Step::JustPlay: click("Canvas/MainMenu/Popup2x/Panel/Skip"); break;
      case Step::Escape: escape(); break;
      case Step::Stay: click("Canvas/ExitPopUp/Panel/No"); break;
      case Step::Wait: te.seconds(4.5); break;
    }
  }
  te.seconds(4.5);  // whatever was started has had its time
  if (GetParam().endsInRun) {
    EXPECT_EQ(stack(), (std::vector<GameState>{GameState::MainMenu, GameState::HUDController}));
  } else {
    expectUsableMainMenu();
  }
}

using enum Step;
INSTANTIATE_TEST_SUITE_P(
    Orders, RunStartOrder,
    ::testing::Values(Order{{Play, JustPlay}, true},
                      // Staying within the four seconds keeps the run coming.
                      Order{{Play, JustPlay, Escape, Stay}, true},
                      // The wait runs out under the exit question: the start is off, the menu answers.
                      Order{{Play, JustPlay, Escape, Wait, Stay}, false},
                      Order{{Play, JustPlay, Escape, Escape, Wait, Stay}, false},
                      // The back key over the 2x offer backs out of the run.
                      Order{{Play, Escape}, false}, Order{{Play, Escape, Escape, Stay}, false},
                      Order{{Play, JustPlay, Wait, Escape}, true}),
    [](const auto& p) { return "order" + std::to_string(p.index); });

TEST_F(BackKeyScene, StayingLeavesTheStackAsItWasHoweverOftenTheQuestionIsAsked) {
  open();
  for (int i = 0; i < 3; ++i) {
    escape();
    ASSERT_EQ(stack(), (std::vector<GameState>{GameState::MainMenu, GameState::ExitPopUp}));
    click("Canvas/ExitPopUp/Panel/No");
    EXPECT_EQ(stack(), std::vector<GameState>{GameState::MainMenu});
    EXPECT_EQ(game::GameManager::Instance()->currentState, GameState::MainMenu);
  }
  expectUsableMainMenu();
}

struct OpenPopup {
  const char* name;
  const char* path;
  void (*open)(BackKeyScene&);
};

class BackKeyOverPopup : public BackKeyScene, public ::testing::WithParamInterface<OpenPopup> {};

TEST_P(BackKeyOverPopup, ClosesThePopupInsteadOfAskingToLeave) {
  open(std::string(GetParam().name) != "consent");
  GetParam().open(*this);
  ASSERT_TRUE(shown(GetParam().path));
  escape();
  EXPECT_FALSE(shown(GetParam().path));
  expectUsableMainMenu();
  escape();  // with nothing left open, the back key asks
  EXPECT_EQ(stack(), (std::vector<GameState>{GameState::MainMenu, GameState::ExitPopUp}));
}

INSTANTIATE_TEST_SUITE_P(
    MainMenuPopups, BackKeyOverPopup,
    ::testing::Values(OpenPopup{"consent", "Canvas/MainMenu/Consent", [](BackKeyScene&) {}},
                      OpenPopup{"unicornShop", "Canvas/MainMenu/UnicornPopup",
                                [](BackKeyScene& s) { s.click("Canvas/MainMenu/Items/TopBar/Unicorns"); }},
                      OpenPopup{"withdrawConsent", "Canvas/MainMenu/Settings",
                                [](BackKeyScene&) { game::MainMenuScreen::Instance()->OnWithdrawButtonClicked(); }},
                      OpenPopup{"offer2x", "Canvas/MainMenu/Popup2x",
                                [](BackKeyScene& s) { s.click("Canvas/MainMenu/Items/Play"); }},
                      OpenPopup{"noVideo", "Canvas/MainMenu/VideoAds",
                                [](BackKeyScene&) { game::MainMenuScreen::Instance()->videoAdsPopUp.setActive(true); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BackKeyScene, ANoticeInsideAPopupClosesBeforeThePopup) {
  open();
  click("Canvas/MainMenu/Items/TopBar/Unicorns");
  object("Canvas/MainMenu/UnicornPopup/Panel/NotEnough")->setActive(true);
  escape();
  EXPECT_FALSE(shown("Canvas/MainMenu/UnicornPopup/Panel/NotEnough"));
  EXPECT_TRUE(shown("Canvas/MainMenu/UnicornPopup"));
  escape();
  EXPECT_FALSE(shown("Canvas/MainMenu/UnicornPopup"));
}

TEST_F(BackKeyScene, OnOtherScreensItClosesTheirPopupsAndOtherwiseDoesNothing) {
  open();
  game::MenuManager::Instance()->PushMenu(GameState::STORE);
  te.frames(1);
  const std::vector<GameState> inStore{GameState::MainMenu, GameState::STORE};
  object("Canvas/STORE/CoinTips")->setActive(true);
  escape();
  EXPECT_FALSE(shown("Canvas/STORE/CoinTips"));
  EXPECT_EQ(stack(), inStore);
  escape();  // nothing left open: the store's own back button leads back, not the key
  EXPECT_EQ(stack(), inStore);
}

}  // namespace
