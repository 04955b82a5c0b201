// The menu stack: pushes, pops, popups, template copies, and the state mirror in GameManager.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "tests/support/test_engine.h"

namespace {

using game::GameState;
using S = GameState;

// Records each state event with what GameManager held while it ran.
class StateSpy : public eng::Component {
 public:
  std::vector<std::pair<GameState, GameState>> seen;  // (event value, currentState during it)
  // currentState is read inside the event call, so each pair shows whether GameManager changes its
  // state before or after the event is raised.
  void On(GameState g) { seen.emplace_back(g, game::GameManager::Instance()->currentState); }
};

// mm and gm stay null until load has run, so a test calls load before it uses them. The
// repeated-state test loads its scene itself and goes through Instance instead.
struct Nav : ::testing::Test {
  testing_support::TestEngine te;
  game::MenuManager* mm = nullptr;
  game::GameManager* gm = nullptr;
  // The single frame lets the scene's start-up push its first menu, which is why the tests begin
  // with MainMenu already on the stack.
  void load(const char* scene) {
    ASSERT_TRUE(te->loadSceneNow(scene));
    te.frames(1);
    mm = game::MenuManager::Instance();
    gm = game::GameManager::Instance();
    ASSERT_TRUE(mm && gm);
  }
  std::vector<GameState> stack() { return mm->stackContents(); }
  // A path that finds no object counts as not shown.
  bool shown(const char* path) { return te->find(path) && te->find(path)->activeInHierarchy(); }
};

TEST_F(Nav, PushAndPopKeepStackAndStateMirrorInStep) {
  load("Nav Objects");
  auto* spy = te->createObject("spy")->addComponent<StateSpy>();
  // The spy is added after load, so the start-up push of MainMenu is not in seen and the list
  // begins with HUDController.
  gm->GameStateChanged.add(spy, "On", &StateSpy::On);
  EXPECT_EQ(stack(), (std::vector<S>{S::MainMenu}));
  EXPECT_EQ(gm->currentState, S::MainMenu);

  mm->PushMenu(S::HUDController);
  mm->PushMenu(S::GameOver);
  EXPECT_EQ(stack(), (std::vector<S>{S::MainMenu, S::HUDController, S::GameOver}));
  EXPECT_EQ(gm->currentState, S::GameOver);
  EXPECT_EQ(gm->previousState, S::HUDController);

  mm->PopMenu();
  EXPECT_EQ(stack(), (std::vector<S>{S::MainMenu, S::HUDController}));
  EXPECT_EQ(gm->currentState, S::HUDController);
  // previousState is the state just left, not the entry below the top: after the pop it is
  // GameOver, while MainMenu lies under HUDController.
  EXPECT_EQ(gm->previousState, S::GameOver);
  // During each event GameManager still held the old top.
  EXPECT_EQ(spy->seen, (std::vector<std::pair<S, S>>{{S::HUDController, S::MainMenu},
                                                     {S::GameOver, S::HUDController},
                                                     {S::HUDController, S::GameOver}}));
}

TEST_F(Nav, APopupKeepsTheMenuBelowVisibleAFullScreenPushHidesIt) {
  load("Nav Objects");
  mm->PushMenu(S::ExitPopUp);
  EXPECT_TRUE(shown("Canvas/MainMenu"));
  EXPECT_TRUE(shown("Canvas/ExitPopUp"));
  // The popup is popped first, so STORE is pushed straight over MainMenu and is what hides it.
  mm->PopMenu();
  EXPECT_FALSE(shown("Canvas/ExitPopUp"));
  mm->PushMenu(S::STORE);
  EXPECT_FALSE(shown("Canvas/MainMenu"));
  EXPECT_TRUE(shown("Canvas/STORE"));
}

TEST_F(Nav, TemplateModeMakesAFreshCopyUnderTheCanvasEachTimeAMenuIsShown) {
  load("Nav Templates");
  eng::Object* canvas = te->find("Canvas");
  ASSERT_EQ(canvas->children().size(), 1u);  // the main menu's copy
  mm->PushMenu(S::STORE);
  game::BaseMenu* first = mm->createdMenu(S::STORE);
  ASSERT_TRUE(first);
  // The raw pointer must not be used once the copy is destroyed. The Ref can still be tested then,
  // and turns false.
  eng::Ref<game::BaseMenu> firstRef(first);
  EXPECT_EQ(first->object().parent(), canvas);
  EXPECT_EQ(first->object().transform().localPosition(), (eng::Vec3{0, 0, 0})) << "template said (5, 5, 0)";
  EXPECT_EQ(first->object().transform().localScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_TRUE(first->object().activeInHierarchy());
  EXPECT_FALSE(mm->createdMenu(S::MainMenu)) << "the hidden main menu's copy is gone";

  mm->PopMenu();
  te.frames(1);
  EXPECT_FALSE(firstRef) << "hiding destroys the copy";
  mm->PushMenu(S::STORE);
  game::BaseMenu* second = mm->createdMenu(S::STORE);
  ASSERT_TRUE(second);
  // A new copy could be given the address of the destroyed one, so the two are compared as Refs
  // and not as raw pointers.
  EXPECT_NE(eng::Ref<game::BaseMenu>(second), firstRef);
  mm->HideMenuAtState(S::GameOver);  // never shown: nothing happens
  EXPECT_EQ(stack(), (std::vector<S>{S::MainMenu, S::STORE}));

  // A copy destroyed behind the manager's back: the next show makes one live copy, and the
  // pop hides that one rather than the dead entry.
  te->destroy(&second->object());
  te.frames(1);
  // STORE is still the top entry here, so this shows its menu again without a push and the stack
  // keeps its two entries for the pop below.
  mm->ShowMenuAtState(S::STORE);
  game::BaseMenu* third = mm->createdMenu(S::STORE);
  ASSERT_TRUE(third);
  eng::Ref<game::BaseMenu> thirdRef(third);
  mm->PopMenu();
  te.frames(1);
  EXPECT_FALSE(thirdRef) << "the live copy is hidden and destroyed";
  EXPECT_FALSE(mm->createdMenu(S::STORE));
}

TEST_F(Nav, PurgeThenPushLeavesOneEntryAndHidesNothing) {
  load("Nav Objects");
  mm->PushMenu(S::HUDController);
  mm->PushMenu(S::GameOver);
  mm->PopMenu();
  // The stack goes from MainMenu, HUDController to empty. The push that follows therefore finds no
  // menu below it to hide, and HUDController ends up as the only entry instead of a second one.
  mm->PurgeNavigationStack();
  EXPECT_TRUE(shown("Canvas/HUDController")) << "a purge hides nothing";
  mm->PushMenu(S::HUDController);
  EXPECT_EQ(stack(), (std::vector<S>{S::HUDController}));
  EXPECT_TRUE(shown("Canvas/HUDController"));
}

TEST_F(Nav, BadRequestsChangeNothingAndSaySo) {
  load("Nav Objects");
  // Empties the log, so the three lines taken below come from the three requests alone: an error
  // for the unregistered menu, then a warning for each refused pop.
  eng::Log::take();
  mm->PushMenu(S::MissionsPanel);  // no menu registered
  mm->PopMenu();                   // one entry
  mm->PopMenuToState(S::STORE);    // not on the stack
  EXPECT_EQ(stack(), (std::vector<S>{S::MainMenu}));
  EXPECT_EQ(gm->currentState, S::MainMenu);
  auto lines = eng::Log::take();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
  EXPECT_NE(lines[0].text.find("MissionsPanel"), std::string::npos);
  EXPECT_EQ(lines[1].level, eng::LogLevel::Warning);
  EXPECT_EQ(lines[2].level, eng::LogLevel::Warning);
}

TEST_F(Nav, PopMenuToStateHidesOnTheWayAndKeepsTheMirror) {
  load("Nav Objects");
  mm->PushMenu(S::STORE);
  mm->PushMenu(S::HUDController);
  mm->PushMenu(S::GameOver);
  // Entries above STORE are removed and STORE itself stays. Unlike PopMenu, this leaves
  // currentState alone, so the mirror and the top of the stack differ afterwards.
  mm->PopMenuToState(S::STORE);
  EXPECT_EQ(stack(), (std::vector<S>{S::MainMenu, S::STORE}));
  EXPECT_TRUE(shown("Canvas/STORE"));
  EXPECT_FALSE(shown("Canvas/HUDController"));
  EXPECT_EQ(gm->currentState, S::GameOver) << "the mirror is left as it was";
}

TEST_F(Nav, ARepeatedStateStopsTheStartWithOneError) {
  eng::Log::take();
  // load is not used because it reads the log no further than its asserts; here the lines logged
  // during start-up are the result, so the log is emptied just before the scene loads.
  ASSERT_TRUE(te->loadSceneNow("Nav Repeated"));
  te.frames(1);
  int errors = 0;
  for (auto& l : eng::Log::take())
    if (l.level == eng::LogLevel::Error) {
      ++errors;
      EXPECT_NE(l.text.find("registered twice"), std::string::npos) << l.text;
    }
  // Exactly one error is expected, so the start must end at the first repeated state and not go on
  // to report more.
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(game::MenuManager::Instance()->stackContents().empty()) << "start ended before the first push";
}

}  // namespace
