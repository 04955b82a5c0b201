// What the runner's contacts do: the protection table, coins, pickups and missions, letters
// without a challenge, side faces.
#include <climits>

#include "tests/game/gameplay/run_world.h"

namespace {

using game::Game;
using run_test::RunWorld;

// The order must match kNames in caseName, which is indexed by these values.
enum class Protection { None, Jetpack, Unicorn, Sliding, UnicornSliding };
// Safe means the obstacle is passed at no cost; Save means it would have killed, and the unicorn
// run was spent to prevent it.
enum class Outcome { Death, Safe, Save };

struct ProtectionCase {
  const char* tag;
  Protection protection;
  Outcome outcome;
};

// Sets up the protection before the contact. UnicornSliding meets two of the conditions and gets
// both effects; None meets none and leaves the world as it was. The unicorn is stored as purchased
// before the double tap that activates it.
void protect(RunWorld& w, Protection p) {
  if (p == Protection::Jetpack) w.power->EnableJetPack();
  if (p == Protection::Unicorn || p == Protection::UnicornSliding) {
    w.stats->UnicornPurchase(1);
    w.gm->UnicornActiveOnDoubleTap();
  }
  // Sets the flag directly, so the slide does not depend on input or on the timing of a roll.
  if (p == Protection::Sliding || p == Protection::UnicornSliding) w.player->isRolling = true;
}

std::string caseName(const ProtectionCase& c) {
  // Indexed by the enum value: 4 gives "UnicornSliding", so a Train case is called
  // "Train_UnicornSliding". The names serve as test names and as failure output.
  static const char* const kNames[] = {"None", "Jetpack", "Unicorn", "Sliding", "UnicornSliding"};
  return std::string(c.tag) + "_" + kNames[static_cast<int>(c.protection)];
}
void PrintTo(const ProtectionCase& c, std::ostream* os) { *os << caseName(c); }

class ProtectionTable : public ::testing::TestWithParam<ProtectionCase> {};

TEST_P(ProtectionTable, DecidesBetweenDeathSafetyAndAUnicornSave) {
  const auto& c = GetParam();
  RunWorld w;
  w.placeRunner(50);
  protect(w, c.protection);
  // Read before the contact, because a safe pass must leave the unicorn as it was: still running
  // for UnicornSliding, still off for Jetpack.
  bool unicornBefore = w.power->isUnicornRunPower;
  // Held as a reference since the Save branch needs the obstacle again later.
  eng::ObjRef obstacle = w.touch(c.tag);
  eng::Vec3 at = w.runner->transform().position();
  auto* cc = w.runner->getComponent<eng::CharacterController>();
  bool water = std::string(c.tag) == "Water";
  switch (c.outcome) {
    case Outcome::Death:
      EXPECT_EQ(Game::gameState, Game::GameState::GameOver);
      // Water kills differently from solid obstacles: the runner sinks to y -7 and the AI player
      // is hidden, instead of the death clip being checked at once.
      if (water) {
        EXPECT_FLOAT_EQ(at.y, -7);
        EXPECT_FALSE(w.shown(w.gpm->aiPlayer));
      } else {
        EXPECT_EQ(w.model->getComponent<eng::Animation>()->currentClip(), "DeathOne");
      }
      break;
    case Outcome::Safe:
      EXPECT_EQ(Game::gameState, Game::GameState::Playing);
      EXPECT_EQ(w.power->isUnicornRunPower, unicornBefore) << "no save, so the unicorn run goes on";
      EXPECT_TRUE(cc->detectCollisions);
      break;
    case Outcome::Save:
      EXPECT_EQ(Game::gameState, Game::GameState::Playing);
      EXPECT_FALSE(w.power->isUnicornRunPower);
      // Without this pause the runner, still inside the obstacle, could be hit again with its
      // protection already spent.
      EXPECT_FALSE(cc->detectCollisions) << "contacts stay off for a moment after a save";
      EXPECT_TRUE(w.shown(w.hud->doubleTapSpriteAnim));
      EXPECT_FALSE(w.shown(w.hud->doubleTapPower));
      // A save over water also puts the runner at height 0.55 and z 180; for the other obstacles
      // no position is checked.
      if (water) {
        EXPECT_FLOAT_EQ(at.y, 0.55f);
        EXPECT_FLOAT_EQ(at.z, 180);
      }
      // Removed before contacts return, so that the runner standing in the same place does not
      // meet it a second time. After 1.1 seconds detection must be on again.
      w.te->destroy(obstacle.get());  // the runner has passed it
      w.seconds(1.1);
      EXPECT_TRUE(cc->detectCollisions);
      break;
  }
}

using P = Protection;
using O = Outcome;
// A jetpack passes everything listed except Water. Sliding alone passes LargeBarigade, so a
// sliding unicorn is not spent there, while SmallBarigade stops a slider and costs the unicorn.
// Train is the special row: sliding alone dies and the unicorn alone is spent, yet both together
// pass freely.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ProtectionTable,
    ::testing::Values(
        ProtectionCase{"Train", P::Jetpack, O::Safe}, ProtectionCase{"Train", P::Unicorn, O::Save},
        ProtectionCase{"Train", P::Sliding, O::Death}, ProtectionCase{"Train", P::None, O::Death},
        ProtectionCase{"Train", P::UnicornSliding, O::Safe},
        ProtectionCase{"LargeBarigade", P::Jetpack, O::Safe}, ProtectionCase{"LargeBarigade", P::Unicorn, O::Save},
        ProtectionCase{"LargeBarigade", P::Sliding, O::Safe}, ProtectionCase{"LargeBarigade", P::None, O::Death},
        ProtectionCase{"LargeBarigade", P::UnicornSliding, O::Safe},
        ProtectionCase{"SmallBarigade", P::Jetpack, O::Safe}, ProtectionCase{"SmallBarigade", P::Unicorn, O::Save},
        ProtectionCase{"SmallBarigade", P::Sliding, O::Death}, ProtectionCase{"SmallBarigade", P::None, O::Death},
        ProtectionCase{"SmallBarigade", P::UnicornSliding, O::Save},
        ProtectionCase{"Tunnel", P::Jetpack, O::Safe}, ProtectionCase{"Tunnel", P::Unicorn, O::Save},
        ProtectionCase{"Tunnel", P::Sliding, O::Death}, ProtectionCase{"Tunnel", P::None, O::Death},
        ProtectionCase{"Water", P::Jetpack, O::Death}, ProtectionCase{"Water", P::Unicorn, O::Save},
        ProtectionCase{"Water", P::Sliding, O::Death}, ProtectionCase{"Water", P::None, O::Death}),
    [](const auto& p) { return caseName(p.param); });

// The checks after 0.15 and 0.25 seconds bracket the 0.2 second delay, so a clip that starts at
// once fails as surely as one that never starts.
TEST(ContactRules, WaterDeathStopsTheRunClipAndStartsTheDeathClipAFifthOfASecondLater) {
  RunWorld w;
  auto* anim = w.model->getComponent<eng::Animation>();
  // Started by hand so that there is a run clip to stop; otherwise the first check could pass
  // without proving anything.
  anim->play("Run");
  w.touch("Water");
  EXPECT_FALSE(anim->isPlaying("Run"));
  w.seconds(0.15);
  EXPECT_NE(anim->currentClip(), "DeathOne");
  w.seconds(0.1);
  EXPECT_EQ(anim->currentClip(), "DeathOne");
}

// One coin contact: the stored balance before and after it, and the count for this run, which is
// kept separately.
struct CoinCase {
  bool doubleCoins;
  int balanceBefore;
  int balanceAfter;
  int runCoins;
};

void PrintTo(const CoinCase& c, std::ostream* os) {
  *os << (c.doubleCoins ? "double coins, " : "") << "balance " << c.balanceBefore;
}

class CoinContact : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinContact, CountsIntoTheRunAndTheStoredBalanceAtOnce) {
  const auto& c = GetParam();
  RunWorld w;
  // Stored after the world is built and before the contact, so the expected sum starts from this
  // balance.
  w.te->store().setInt("coins", c.balanceBefore);
  if (c.doubleCoins) w.power->EnableDoubleCoin();
  eng::ObjRef coin = w.touch("Coin");
  EXPECT_EQ(w.gui->coinsCollected, c.runCoins);
  EXPECT_EQ(w.te->store().getInt("coins"), c.balanceAfter);
  EXPECT_EQ(w.gui->coinText.get()->text, std::to_string(c.runCoins));
  // The reference must still be valid: a coin is switched off for reuse, whereas a destroyed one
  // would leave it empty.
  ASSERT_TRUE(coin.get());
  EXPECT_FALSE(coin.get()->activeSelf()) << "a collected coin goes back to its pool";
}

// The last case tests the upper limit: INT_MAX - 1 plus 2 would overflow, so the balance stops at
// INT_MAX, while the run still counts both coins.
INSTANTIATE_TEST_SUITE_P(Coins, CoinContact,
                         ::testing::Values(CoinCase{false, 10, 11, 1}, CoinCase{true, 10, 12, 2},
                                           CoinCase{true, INT_MAX - 1, INT_MAX, 2}));

// Mission keys count from zero, so Mission2 goes with missionThreeCounter. The counter stops at 3,
// and a fourth magnet leaves it there.
TEST(ContactRules, TheThirdMagnetUnlocksItsMissionAndLaterOnesChangeNothing) {
  RunWorld w;
  auto& store = w.te->store();
  // Starting from "locked" matters, as the unlock below is only meaningful as a change from that
  // state.
  ASSERT_EQ(store.getString("Mission2"), "locked");
  for (int i = 1; i <= 2; ++i) EXPECT_FALSE(w.touch("MagnetPower").get()) << "a magnet pickup is used up";
  EXPECT_EQ(store.getString("Mission2"), "locked");
  w.touch("MagnetPower");
  EXPECT_EQ(store.getString("Mission2"), "Unlocked");
  EXPECT_EQ(w.gm->missionThreeCounter, 3);
  // Set by hand to catch a fourth pickup that writes "Unlocked" again and so takes back a finished
  // mission.
  store.setString("Mission2", "Completed");
  w.touch("MagnetPower");
  EXPECT_EQ(store.getString("Mission2"), "Completed");
  EXPECT_EQ(w.gm->missionThreeCounter, 3);
  EXPECT_TRUE(w.power->isMagnetEnabled);
  EXPECT_EQ(store.getString("Mission6"), "locked") << "double coins count for their own mission";
}

// The train contact comes first and starts the death clip; the pickup that follows must neither
// enable the jetpack nor be used up.
TEST(ContactRules, AJetpackPickupDuringTheDeathClipDoesNothingAndStays) {
  RunWorld w;
  w.touch("Train");
  ASSERT_EQ(w.model->getComponent<eng::Animation>()->currentClip(), "DeathOne");
  eng::ObjRef pickup = w.touch("JatPackPower");
  EXPECT_FALSE(w.power->isJetpackEnabled);
  ASSERT_TRUE(pickup.get());
  EXPECT_TRUE(pickup.get()->activeInHierarchy());
}

TEST(ContactRules, ASideFaceSendsTheRunnerBackToItsPreviousLane) {
  RunWorld w;
  // Both lanes are set directly, as if the runner had just moved from 1 to 2. The contact undoes
  // that move and leaves lane 1 as the current one.
  w.player->previousLane = 1;
  w.player->currentLane = 2;
  w.touch("Side Collider");
  EXPECT_EQ(w.player->currentLane, 1);
}

TEST(ContactRules, ALetterWithoutAChallengeShowsItsNoticeForTwoAndAHalfSeconds) {
  RunWorld w;
  eng::Object* letter = w.volume("alphabet");
  // Named before a frame runs, so the name is in place when the contact happens.
  letter->setName("3");
  // Taken while the letter exists; after the contact the raw pointer must not be used, but the
  // reference can still be asked whether the letter is gone.
  eng::ObjRef ref = letter;
  w.frames(2);
  EXPECT_TRUE(w.shown(w.hud->dailyChallengePopUp));
  EXPECT_FALSE(ref.get()) << "a collected letter is destroyed";
  // Just past the 2.5 seconds, leaving a tenth of a second for the frame in which the notice
  // closes.
  w.seconds(2.6);
  EXPECT_FALSE(w.shown(w.hud->dailyChallengePopUp));
}

// "Untagged" is the tag of an object without a role and "Fence" one that no rule knows; neither
// may end the run or count as a coin.
TEST(ContactRules, UntaggedAndUnknownTagsAreIgnored) {
  RunWorld w;
  w.touch("Untagged");
  w.touch("Fence");
  EXPECT_EQ(Game::gameState, Game::GameState::Playing);
  EXPECT_EQ(w.gui->coinsCollected, 0);
}

}  // namespace
