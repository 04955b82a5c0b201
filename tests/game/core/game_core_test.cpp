// Game core: mission seeding, stored-progress defaults, the back key and reloads.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/store/prefs_ext.h"
#include "engine/store/settings_store.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/core/ScriptDontDestory.h"
#include "game/ui/navigation/MenuManager.h"
#include "tests/support/test_engine.h"

namespace {

using game::GameState;

// Two keys hold different values before the scene loads; they must survive while the other eight
// of Mission0 to Mission9 become "locked". Overwriting them would lose a player's progress.
TEST(GameCore, MissionSeedingFillsOnlyMissingKeys) {
  testing_support::TestEngine te;
  auto& store = te->store();
  store.setString("Mission3", "Unlocked");
  store.setString("Mission7", "Completed");
  ASSERT_TRUE(te->loadSceneNow("Nav Objects"));
  // Seeding is checked after one frame, so that start-up work in the scene has run.
  te.frames(1);
  for (int i = 0; i < 10; ++i) {
    std::string key = "Mission" + std::to_string(i);
    std::string expected = i == 3 ? "Unlocked" : i == 7 ? "Completed" : "locked";
    EXPECT_EQ(store.getString(key), expected) << key;
  }
}

TEST(GameCore, GameStatsStoresDefaultsOnFirstRead) {
  testing_support::TestEngine te;
  auto* stats = te->createObject("stats")->addComponent<game::GameStats>();
  auto& store = te->store();
  struct IntCase {
    const char* key;
    // The pointer type picks the overload without arguments, the getter, where a setter shares the
    // name, as with UnicornPurchase.
    int (game::GameStats::*get)();
  };
  for (auto c : {IntCase{"coins", &game::GameStats::CoinsCount}, IntCase{"highScore", &game::GameStats::HighScore},
                 IntCase{"unicornpurchase", &game::GameStats::UnicornPurchase},
                 IntCase{"getRewardDailyChallenge", &game::GameStats::GetRewardDailyChallenge}}) {
    EXPECT_FALSE(store.hasKey(c.key));
    // The read itself writes the key: it is absent before this call and present after it.
    EXPECT_EQ((stats->*c.get)(), 0);
    EXPECT_TRUE(store.hasKey(c.key)) << c.key;
  }
  EXPECT_FLOAT_EQ(stats->Magnet_Value(), 0.0f);
  EXPECT_EQ(store.get("magnetValue")->type, eng::PrefType::Int) << "a fresh upgrade level is stored as the int 0";
  // The value is a float once set, though the fresh one was stored as an int, so the getter has to
  // cope with both types under one key.
  stats->Magnet_Value(0.167f);
  EXPECT_FLOAT_EQ(stats->Magnet_Value(), 0.167f);
  EXPECT_EQ(stats->IsSoundOn(), "True");
  EXPECT_EQ(store.getString("issoundon"), "True");
  store.setInt("coins", 42);
  EXPECT_EQ(stats->CoinsCount(), 42) << "every get reads the store again";
}

// Unlike GameStats, these getters return their fallback and leave the store untouched, so an
// absent key still means that nothing was ever saved.
TEST(GameCore, DataManagerDefaultsAreNotStored) {
  testing_support::TestEngine te;
  auto* dm = te->createObject("dm")->addComponent<game::DataManager>();
  EXPECT_EQ(dm->GetTodaysChallengedIndex(), -1);
  EXPECT_EQ(dm->LastDayPlay(), 0);
  EXPECT_FALSE(dm->isChallengeComplete());
  EXPECT_TRUE(dm->IsAlphabetPick().empty());
  // Must come before the setter call below, which does write.
  EXPECT_TRUE(te->store().all().empty());
  dm->IsAlphabetPick({true, false, true});
  EXPECT_EQ(dm->IsAlphabetPick(), (std::vector<bool>{true, false, true}));
}

struct BackKey : ::testing::Test {
  testing_support::TestEngine te;
  void SetUp() override {
    ASSERT_TRUE(te->loadSceneNow("Nav Objects"));
    te.frames(1);
  }
  // Press and release are queued before the frames run, so this is one tap. The second frame gives
  // the menu change time to settle before the stack is read.
  void escape() {
    te->input().keyDown(eng::Key::Escape);
    te->input().keyUp(eng::Key::Escape);
    te.frames(2);
  }
};

// The second press finds ExitPopUp on top instead of MainMenu, so nothing more is pushed and the
// stack stays at two entries.
TEST_F(BackKey, OnTheMainMenuOpensTheExitPopupOnce) {
  escape();
  escape();
  EXPECT_EQ(game::MenuManager::Instance()->stackContents(), (std::vector<GameState>{GameState::MainMenu, GameState::ExitPopUp}));
}

TEST_F(BackKey, DoesNothingOnOtherScreens) {
  game::MenuManager::Instance()->PushMenu(GameState::STORE);
  escape();
  EXPECT_EQ(game::MenuManager::Instance()->stackContents(), (std::vector<GameState>{GameState::MainMenu, GameState::STORE}));
}

TEST(GameCore, AReloadKeepsTheFirstGameManagerAndItsCounters) {
  testing_support::TestEngine te;
  ASSERT_TRUE(te->loadSceneNow("Nav Objects"));
  te.frames(1);
  auto* gm = game::GameManager::Instance();
  // A Ref turns empty when its target is destroyed, so it can tell a surviving manager from a new
  // one; the raw pointer could not.
  eng::Ref<game::GameManager> first(gm);
  // Values no fresh object is expected to hold, so finding 4 and 800 after the reload shows that
  // the old objects were kept.
  gm->missionEightCounter = 4;
  game::ScriptDontDestory::Instance()->saveMeCoins = 800;
  te->reloadScene();
  // Gives the reloaded scene's duplicates time to start and remove themselves before they are
  // counted.
  te.frames(2);
  ASSERT_TRUE(first) << "the first GameManager survives";
  EXPECT_EQ(game::GameManager::Instance(), first.get());
  EXPECT_EQ(te->findWithTag("GameManager").size(), 1u) << "the reload's copy destroyed itself";
  EXPECT_EQ(game::GameManager::Instance()->missionEightCounter, 4);
  EXPECT_EQ(te->findObjectsOfType<game::ScriptDontDestory>().size(), 1u);
  EXPECT_EQ(game::ScriptDontDestory::Instance()->saveMeCoins, 800);
  // The new menu manager pushed its first state through the surviving GameManager, whose
  // event no longer holds the handlers of the destroyed copy or the old menu manager.
  EXPECT_EQ(game::MenuManager::Instance()->stackContents(), (std::vector<GameState>{GameState::MainMenu}));
  // Handlers left behind by the old scene would raise this count, and a later state change would
  // then call into destroyed objects.
  EXPECT_EQ(first.get()->GameStateChanged.size(), 2u);
}

}  // namespace
