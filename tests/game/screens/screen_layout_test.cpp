// Every screen of the game as laid out in its template: nothing of a screen lies over its own
// buttons, so each shown button can be clicked unless a popup pushed over it hides it.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/core/GameState.h"
#include "game/ui/navigation/MenuManager.h"
#include "tests/support/test_engine.h"

namespace {

// "Canvas/GameOver/SaveMe/Panel/Coins" belongs to the screen "Canvas/GameOver".
std::string screenOf(const std::string& path) {
  size_t first = path.find('/');
  if (first == std::string::npos) return path;
  size_t second = path.find('/', first + 1);
  return second == std::string::npos ? path : path.substr(0, second);
}

class ScreenLayout : public ::testing::TestWithParam<int> {};

TEST_P(ScreenLayout, NothingOfAScreenCoversItsOwnButtons) {
  const auto state = static_cast<game::GameState>(GetParam());
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  te->store().setInt("GDRPEnable", 1);  // a returning player: no consent popup over the menu
  ASSERT_TRUE(te->loadSceneNow("Game Play"));
  te.frames(2);
  if (state != game::GameState::MainMenu) game::MenuManager::Instance()->PushMenu(state);
  te.frames(2);

  int shown = 0;
  for (eng::Button* b : te->findObjectsOfType<eng::Button>()) {
    if (!b->object().activeInHierarchy() || !b->interactable) continue;
    if (!te->ui().centreOnScreen(*b, 540, 960)) continue;  // a closed slide-out group waits off the screen
    ++shown;
    const std::string path = b->object().path();
    if (const eng::Object* cover = te->ui().coverOf(*b, 540, 960)) {
      EXPECT_NE(screenOf(cover->path()), screenOf(path)) << path << " lies under " << cover->path();
    }
  }
  EXPECT_GT(shown, 0) << "every screen has a way on or back";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::Range(0, 13),
                         [](const auto& p) { return std::string(game::stateName(static_cast<game::GameState>(p.param))); });

}  // namespace

// The scenes outside the game scene: every shown button can be clicked.
struct OtherScene {
  const char* scene;
  bool consentGiven;
  double seconds;  // how long the scene runs first
};

class OtherSceneLayout : public ::testing::TestWithParam<OtherScene> {};

TEST_P(OtherSceneLayout, NothingCoversAShownButton) {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  if (GetParam().consentGiven) te->store().setInt("GDRPEnable", 1);
  ASSERT_TRUE(te->loadSceneNow(GetParam().scene));
  te.seconds(GetParam().seconds);
  int shown = 0;
  for (eng::Button* b : te->findObjectsOfType<eng::Button>()) {
    if (!b->interactable) continue;
    ++shown;
    const eng::Object* cover = te->ui().coverOf(*b, 540, 960);
    EXPECT_EQ(cover, nullptr) << b->object().path() << " lies under " << cover->path();
  }
  EXPECT_GT(shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, OtherSceneLayout,
                         ::testing::Values(OtherScene{"Start Up", false, 0.1}, OtherScene{"Start Up", true, 1.2},
                                           OtherScene{"Ad Test", false, 0.1}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });
