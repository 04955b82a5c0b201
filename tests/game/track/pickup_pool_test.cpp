// The run's pickup spawner keeps its copies: a pickup collected or left behind goes back to
// the pool, and the next one of its kind is the same object, placed and behaving as new.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/store/prefs_ext.h"
#include "engine/store/settings_store.h"
#include "game/core/ScriptDontDestory.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/Tags.h"
#include "game/progression/_DailyChallengeManager.h"
#include "game/track/PickupPool.h"
#include "game/track/PowerUpGenerator.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"
#include "tests/support/test_engine.h"

namespace {

// Runs the real game scene with its own pool, spawner and daily challenge, so a pickup goes
// through the same hands as in play.
struct PickupReuse : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  game::_DailyChallengeManager* daily() { return game::_DailyChallengeManager::Instance(); }
  game::PickupPool* pool() { return game::PickupPool::instance(); }

  void SetUp() override {
    std::optional<eng::DateTime> at = eng::DateTime::parseIso("2026-03-05T10:00:00");
    ASSERT_TRUE(at);
    // The date is fixed before the scene loads, so the day's challenge is the same whenever the
    // tests are run.
    te->clock().set(*at, te->time().realTime);
    te->store().setInt("GDRPEnable", 1);
    te->store().setInt("Tutorial", 1);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    game::ScriptDontDestory::Instance()->checkFromGameOver = true;  // straight into a run
    te.frames(2);
    ASSERT_TRUE(daily() && pool() && game::HudController::Instance());
  }
  // Puts the pickup just ahead of the runner, who runs into it.
  void touch(eng::Object& pickup, float y) {
    // The pickup takes the runner's x and stands 3 units ahead, so at anything above 6 units a
    // second she covers the gap within the half second. The caller gives the height, since letters
    // lie at 0.1 and power-ups at -1.2.
    eng::Vec3 at = game::GamePlayManager::instance()->player.get()->transform().position();
    pickup.transform().setPosition({at.x, y, at.z + 3});
    te.seconds(0.5);
  }
  // Read back from the store rather than from the manager, so it shows what was saved.
  std::vector<bool> storedFlags() { return eng::prefs_ext::getBoolArray(te->store(), "IsAlphabetPick"); }
};

TEST_F(PickupReuse, ALetterLeftBehindComesBackAsTheSameObjectNamedByItsIndexAndIsCollectedOnce) {
  eng::Object* letter = daily()->GetAlphabet();
  ASSERT_TRUE(letter);
  ASSERT_EQ(letter->name(), "0");
  EXPECT_TRUE(pool()->Owns(*letter)) << "made before the run needed it";
  // The template the copies are made from; it serves below to check the reset position and to
  // count the copies.
  const eng::Object* original = daily()->word.CollectableAlphabets[0].get();
  // The name carries the letter's index, so a changed name must be put back when the object is
  // handed out again.
  letter->setName("renamed by the run");
  game::PickupPool::Release(*letter);  // as the clean-up behind the camera does
  // Both counts are taken with the letter back in the pool. Handing out the other two letters and
  // then this one again may add neither a root object nor a scheduled call.
  const size_t roots = te->roots().size();
  const size_t pending = te->scheduler().pendingCount();

  // The walk goes round the three letters and offers letter 0 again.
  for (int other = 1; other <= 2; ++other) {
    eng::Object* o = daily()->GetAlphabet();
    ASSERT_TRUE(o);
    o->transform().setPosition({0, 0.1f, 5000});  // out of the runner's way
  }
  eng::Object* again = daily()->GetAlphabet();
  EXPECT_EQ(again, letter);
  EXPECT_EQ(again->name(), "0");
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), original->transform().localPosition());
  EXPECT_EQ(te->roots().size(), roots) << "no new copy";
  EXPECT_EQ(te->scheduler().pendingCount(), pending) << "its clean-up check is not doubled";

  touch(*again, 0.1f);
  // Only the flag of letter 0 may be set: the other two were moved away, and the name "0" leads to
  // the first entry.
  EXPECT_EQ(storedFlags(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(again->activeSelf()) << "collected, back in the pool";
  // Two uses of the letter were served by a single copy.
  EXPECT_EQ(pool()->copiesOf(*original), 1);
  EXPECT_TRUE(game::HudController::Instance()->dailyChallengePopUp.activeSelf());
}

TEST_F(PickupReuse, TheSpawnerPlacesPowerUpsFromItsCopiesAndACollectedOneStillWorks) {
  // Every letter of the word is dealt with first, so that each spawn below has to give a power-up
  // and not a letter.
  for (size_t i = 0; i < daily()->word.length(); ++i) daily()->UpdateIndexValue(static_cast<int>(i));
  game::HudController* hud = game::HudController::Instance();
  const size_t roots = te->roots().size();
  std::set<eng::Object*> placed;
  eng::Object* magnet = nullptr;
  for (int i = 0; i < 12; ++i) {
    hud->PowerUpCreate();
    eng::Object* shown = nullptr;
    // Each pickup is released before the next is created, so at most one power-up is active here
    // and the search cannot return an older one.
    for (const char* tag : {game::tags::kMagnetPower, game::tags::kJatPackPower, game::tags::kDoubleCoin})
      for (eng::Object* o : te->findWithTag(tag)) shown = o;  // only active ones are found
    ASSERT_TRUE(shown);
    EXPECT_FLOAT_EQ(shown->transform().position().y, -1.2f);
    // The set holds object addresses, so a reused copy counts once. Twelve spawns may therefore
    // give no more entries than there are kinds.
    placed.insert(shown);
    if (shown->tag() == game::tags::kMagnetPower) magnet = shown;
    game::PickupPool::Release(*shown);
  }
  EXPECT_LE(placed.size(), game::PowerUpGenerator::instance()->powerUps.size()) << "one copy per kind";
  EXPECT_EQ(te->roots().size(), roots);

  ASSERT_TRUE(magnet) << "twelve draws of three kinds gave no magnet";
  // The first entry in the spawner's list is the magnet's template, and taking from it must return
  // the very copy seen above. The position given here does not matter, as touch moves the pickup
  // in front of the runner.
  eng::Object* again = pool()->Take(*game::PowerUpGenerator::instance()->powerUps[0].get(), {}, eng::Quat::identity());
  ASSERT_EQ(again, magnet);
  touch(*again, -1.2f);
  // A reused copy must still take effect on contact, then go back inactive to the pool that owns
  // it, ready for another use.
  EXPECT_TRUE(game::PlayerPowerManager::instance()->isMagnetEnabled);
  EXPECT_FALSE(again->activeSelf());
  EXPECT_TRUE(pool()->Owns(*again)) << "kept, not destroyed";
}

}  // namespace
