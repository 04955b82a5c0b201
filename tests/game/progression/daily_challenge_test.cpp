// The daily letter challenge in the real game scene: the word of the day, its letters on the
// track and in the pause panel, completion, the claim and the reward ladder.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/runtime/engine.h"
#include "engine/store/prefs_ext.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/core/GameManager.h"
#include "game/core/ScriptDontDestory.h"
#include "game/gameplay/Tags.h"
#include "game/progression/DailyMissionPanelScript.h"
#include "game/progression/_DailyChallengeManager.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "tests/support/test_engine.h"

namespace {

using game::GameState;

// Each test launches the game at a chosen local time, changes the word through the manager or the
// panel, and reads the result from the store or from live widgets. A relaunch stands for closing
// and reopening the game: the store carries over and the scene objects do not. The singletons are
// fetched by a call each time, so they are right after a relaunch too.
struct Daily : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  eng::SettingsStore& store() { return te->store(); }
  game::_DailyChallengeManager* daily() { return game::_DailyChallengeManager::Instance(); }
  game::DailyMissionPanelScript* panel() { return game::DailyMissionPanelScript::Instance(); }
  // Reads the saved flags and not the manager's own list, so a check on them also proves that the
  // change was stored.
  std::vector<bool> storedFlags() { return eng::prefs_ext::getBoolArray(store(), "IsAlphabetPick"); }
  int coins() { return store().getInt("coins"); }

  // Starts the game at that local time (a launch: the store is what earlier ones left).
  void launch(const char* iso, bool intoRun = false) {
    std::optional<eng::DateTime> at = eng::DateTime::parseIso(iso);
    ASSERT_TRUE(at);
    // The clock must be set before the scene loads, because the manager compares the day with the
    // stored LastDay as it starts.
    te->clock().set(*at, te->time().realTime);
    store().setInt("GDRPEnable", 1);
    store().setInt("Tutorial", 1);
    ASSERT_TRUE(te->loadSceneNow("Game Play"));
    // Makes the start go straight into a run, with HUDController as the state instead of MainMenu.
    // It is set after the load, when Instance belongs to this scene, and before the first frames
    // run.
    if (intoRun) game::ScriptDontDestory::Instance()->checkFromGameOver = true;
    te.frames(2);
    ASSERT_TRUE(daily());
  }
  void relaunch(const char* iso, bool intoRun = false) {
    // Pointers to scene objects taken before this call must not be used after it.
    te.restart();
    launch(iso, intoRun);
  }
  void collect(std::initializer_list<int> letters) {
    for (int i : letters) daily()->UpdateIndexValue(i);
  }
  void completeWord() {
    // Marks each letter in turn, so a three-letter word gets the indexes 0, 1 and 2. The last one
    // completes the word.
    for (size_t i = 0; i < daily()->word.length(); ++i) daily()->UpdateIndexValue(static_cast<int>(i));
  }
  void openPanel() {
    // Goes through the main menu's button, as a player would, so it needs a launch that did not
    // start in a run.
    game::MainMenuScreen::Instance()->DailyChallengeBtnCallBack();
    te.frames(2);
    ASSERT_EQ(game::GameManager::Instance()->currentState, GameState::DailyChallengePannel);
  }
  int ticksShown() {
    int n = 0;
    // activeSelf counts a tick by its own switch, whether or not the panel around it is visible.
    for (auto& t : panel()->doneTick) n += t.get()->activeSelf() ? 1 : 0;
    return n;
  }
  static bool shown(const eng::ObjRef& o) { return o.get() && o.get()->activeInHierarchy(); }
};

TEST_F(Daily, TheFirstDayEverGivesWordZeroAndStoresItsKeys) {
  launch("2026-03-05T10:00:00");
  EXPECT_EQ(daily()->wordIndex(), 0);
  // 5 March 2026 is day 31 + 28 + 5 = 64 of the year.
  EXPECT_EQ(daily()->currentDay, 64);
  EXPECT_EQ(store().getInt("GetCurrentDayChellengedPrefs"), 0);
  EXPECT_EQ(store().getInt("LastDay"), 64);
  // The default true is the opposite of the expected value, so a key that was never written fails
  // the check. The -1 below does the same for rewardDailyChallenge.
  EXPECT_FALSE(eng::prefs_ext::getBool(store(), "isChallengeCompletePrefs", true));
  EXPECT_EQ(storedFlags(), std::vector<bool>(daily()->word.length(), false));
  EXPECT_EQ(store().getInt("rewardDailyChallenge", -1), 0);
}

TEST_F(Daily, TheSameDayKeepsCollectedLettersAndTheNextDayGivesTheNextWordAfresh) {
  launch("2026-03-05T10:00:00");
  std::string first = daily()->word.text();
  collect({0, 2});
  // One minute before midnight is still day 64, and ten seconds after it is day 65. The day number
  // decides, not the hours since the last launch.
  relaunch("2026-03-05T23:59:00");
  EXPECT_EQ(daily()->word.text(), first);
  EXPECT_EQ(daily()->IsAlphabetPicked, (std::vector<bool>{true, false, true}));
  relaunch("2026-03-06T00:00:10");
  EXPECT_EQ(daily()->wordIndex(), 1);
  EXPECT_NE(daily()->word.text(), first);
  EXPECT_EQ(daily()->collectedCount(), 0);
  EXPECT_EQ(storedFlags(), std::vector<bool>(daily()->word.length(), false));
}

// Two launch times and whether the second one must bring a new word.
struct DayChange {
  const char* before;
  const char* after;
  bool newWord;
};
// GoogleTest finds this by the type's namespace and uses it to print the parameter of a failing
// case.
void PrintTo(const DayChange& d, std::ostream* os) { *os << d.before << " then " << d.after; }

class DayChanges : public Daily, public ::testing::WithParamInterface<DayChange> {};

// Only the day-of-year number counts: a new year, a clock set back, or the same number a
// year on.
TEST_P(DayChanges, OnlyADifferentDayNumberGivesANewWord) {
  // With 4 stored and no LastDay yet, the first launch moves on to word 5. The one collected
  // letter then tells a kept word, count 1, from a fresh one, count 0.
  store().setInt("GetCurrentDayChellengedPrefs", 4);
  launch(GetParam().before);
  ASSERT_EQ(daily()->wordIndex(), 5);
  collect({0});
  relaunch(GetParam().after);
  int words = static_cast<int>(daily()->_AllWords.size());
  EXPECT_EQ(daily()->wordIndex(), GetParam().newWord ? 6 : 5);
  EXPECT_EQ(store().getInt("GetCurrentDayChellengedPrefs"), GetParam().newWord ? 6 : 5);
  EXPECT_LT(daily()->wordIndex(), words);
  EXPECT_EQ(daily()->collectedCount(), GetParam().newWord ? 0 : 1);
}

// In day numbers the rows are 64 to 65, 365 to 1, 366 to 1 in a leap year, and 11 to 10 for a
// clock set back. The last two rows stay at 64, the second of them a whole year later, so the word
// is kept.
INSTANTIATE_TEST_SUITE_P(Clock, DayChanges,
                         ::testing::Values(DayChange{"2026-03-05T12:00", "2026-03-06T08:00", true},
                                           DayChange{"2026-12-31T23:00", "2027-01-01T00:30", true},
                                           DayChange{"2028-12-31T22:00", "2029-01-01T09:00", true},
                                           DayChange{"2026-01-11T12:00", "2026-01-10T12:00", true},
                                           DayChange{"2026-03-05T08:00", "2026-03-05T21:00", false},
                                           DayChange{"2026-03-05T08:00", "2027-03-05T08:00", false}));

TEST_F(Daily, AStoredWordIndexOutOfRangeStillGivesAWordOfTheList) {
  for (int stored : {-7, 1000, INT_MAX, INT_MIN}) {
    store().setInt("GetCurrentDayChellengedPrefs", stored);
    // No day of the year has number 0, so each relaunch counts as a new day and has to step on
    // from the stored index. INT_MAX is the case where a plain add of one would overflow.
    store().setInt("LastDay", 0);
    relaunch("2026-03-05T10:00:00");
    EXPECT_GE(daily()->wordIndex(), 0) << stored;
    EXPECT_LT(daily()->wordIndex(), static_cast<int>(daily()->_AllWords.size())) << stored;
    EXPECT_FALSE(daily()->word.text().empty()) << stored;
  }
}

TEST_F(Daily, TheWalkOffersOnlyUncollectedLettersInACircle) {
  store().setInt("GetCurrentDayChellengedPrefs", 0);
  launch("2026-03-05T10:00:00");  // word 1, four letters
  ASSERT_EQ(daily()->word.length(), 4u);
  collect({0, 2});
  // Called once letters 0 and 2 are picked and before the walk is read.
  daily()->Initialize_Challenge_Data();
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) {
    // Each call moves on by one letter and gives null where that letter is already collected, so
    // four calls answer for positions 0 to 3 in order.
    eng::Object* letter = daily()->GetAlphabet();
    got.push_back(letter ? letter->name() : "none");
    if (letter) {
      EXPECT_EQ(letter->tag(), game::tags::kAlphabet);
    }
  }
  EXPECT_EQ(got, (std::vector<std::string>{"none", "1", "none", "3"}));
}

TEST_F(Daily, TheSpawnerPlacesTheNextLetterAheadAndOnlyPowerUpsOnceTheWordIsComplete) {
  launch("2026-03-05T10:00:00", true);
  game::HudController* hud = game::HudController::Instance();
  ASSERT_EQ(game::GameManager::Instance()->currentState, GameState::HUDController);
  auto letters = [&] { return te->findWithTag(game::tags::kAlphabet).size(); };
  // The track may already hold letters after the start, so the checks below count from this number
  // and not from zero.
  size_t before = letters();
  hud->PowerUpCreate();
  ASSERT_EQ(letters(), before + 1);
  completeWord();
  // Power-ups on the track (the spawner keeps spare copies switched off).
  auto powerUps = [&] {
    size_t n = 0;
    for (const char* tag : {game::tags::kMagnetPower, game::tags::kJatPackPower, game::tags::kDoubleCoin})
      n += te->findWithTag(tag).size();
    return n;
  };
  // Counted after the word is complete, so that six more calls must add exactly six power-ups and
  // no letter.
  size_t shown = powerUps();
  for (int i = 0; i < 6; ++i) hud->PowerUpCreate();
  EXPECT_EQ(letters(), before + 1) << "no more letters";
  EXPECT_EQ(powerUps(), shown + 6) << "a power-up each time";
}

TEST_F(Daily, ALetterTouchedInARunIsCollectedStoredAndTurnsGreenInThePausePanel) {
  launch("2026-03-05T10:00:00", true);
  eng::Object* letter = daily()->GetAlphabet();
  ASSERT_TRUE(letter);
  eng::Object* runner = game::GamePlayManager::instance()->player.get();
  eng::Vec3 at = runner->transform().position();
  // Puts the letter at the runner's own x and 3 units ahead on z, so she runs into it within the
  // half second below. The pick-up thus goes through the game's own contact handling and not
  // through collect.
  letter->transform().setPosition({at.x, 0.1f, at.z + 3});
  te.seconds(0.5);
  EXPECT_EQ(storedFlags(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(shown(game::HudController::Instance()->dailyChallengePopUp));
  game::HudController::Instance()->PauseCallBack();
  eng::Image* slot0 = daily()->pauseImagesChanges[0].get();
  eng::Image* slot1 = daily()->pauseImagesChanges[1].get();
  EXPECT_TRUE(shown(game::HudController::Instance()->wordPannel));
  EXPECT_EQ(slot0->sprite, daily()->word.GreenAlphabet[0]);
  EXPECT_EQ(slot1->sprite, daily()->word.GreyAlphabet[1]);
  EXPECT_TRUE(slot1->object().activeInHierarchy());
  // The panel has more slots than this word has letters, and slot 3 must be switched off for a
  // word that uses slots 0 to 2.
  EXPECT_FALSE(daily()->pauseImagesChanges[3].get()->object().activeSelf()) << "a three-letter word";
}

TEST_F(Daily, ACompleteWordPausesOnTheCountdownInsteadOfTheLetters) {
  launch("2026-03-05T14:25:40", true);
  completeWord();
  game::HudController* hud = game::HudController::Instance();
  // The pause screen shows either the letters or the countdown, and a completed word switches it
  // to the countdown.
  hud->PauseCallBack();
  EXPECT_FALSE(shown(hud->wordPannel));
  EXPECT_TRUE(shown(hud->pauseTimer));
}

TEST_F(Daily, TheScreenLocksTheClaimUntilTheWordIsCompleteThenPaysOnceAndGoesHome) {
  store().setInt("coins", 50);
  launch("2026-03-05T10:00:00");
  openPanel();
  EXPECT_TRUE(shown(panel()->lockbtn));
  EXPECT_TRUE(shown(daily()->dailyChallengePanel));
  EXPECT_FALSE(shown(daily()->timerPanel));
  EXPECT_EQ(panel()->rewardText.get()->text, "1000");
  // rewardDailyChallenge is still 0 here, so the claim is refused even though the method is called
  // directly, past the lock button.
  panel()->rewardBtnClick();
  EXPECT_EQ(coins(), 50) << "nothing earned yet";

  completeWord();
  // This key goes from 0, not complete, to 1, complete and unclaimed, and to 2, claimed.
  // getRewardDailyChallenge is a separate count, the step on the reward ladder.
  EXPECT_EQ(store().getInt("rewardDailyChallenge"), 1);
  EXPECT_EQ(store().getInt("getRewardDailyChallenge"), 1);
  EXPECT_TRUE(game::ScriptDontDestory::Instance()->isDailyTaskComplete);
  EXPECT_FALSE(shown(panel()->lockbtn));
  EXPECT_TRUE(shown(daily()->timerPanel));
  EXPECT_FALSE(shown(daily()->dailyChallengePanel));

  panel()->rewardBtnClick();
  // The second click finds the value 2 and pays nothing, so 50 + 1000 stays 1050.
  panel()->rewardBtnClick();
  EXPECT_EQ(coins(), 1050);
  EXPECT_EQ(store().getInt("rewardDailyChallenge"), 2);
  EXPECT_FALSE(shown(panel()->rewardBtn));
  // The screen goes back to the main menu by itself a moment after the claim, so the test lets
  // time pass before it checks the state.
  te.seconds(1.2);
  EXPECT_EQ(game::GameManager::Instance()->currentState, GameState::MainMenu);
  EXPECT_EQ(game::MainMenuScreen::Instance()->lifeTimecoins[0].get()->text, "1050");
}

TEST_F(Daily, AnUnclaimedWordPaysNothingOnceTheDayChangesAndTheLadderGoesOn) {
  launch("2026-03-05T10:00:00");
  completeWord();
  // The new day puts the claim back to 0 but leaves the ladder at step 1.
  relaunch("2026-03-06T10:00:00");
  EXPECT_EQ(store().getInt("rewardDailyChallenge"), 0);
  EXPECT_EQ(store().getInt("getRewardDailyChallenge"), 1) << "the ladder keeps its step";
  openPanel();
  panel()->rewardBtnClick();
  EXPECT_EQ(coins(), 0);
  // Until the word is complete the label shows the pay of the next step. Step 1 is kept from
  // yesterday, so it shows step 2, 2500, and completing the word below then pays just that.
  EXPECT_EQ(panel()->rewardText.get()->text, "2500") << "what completing today's word pays";
  completeWord();
  panel()->rewardBtnClick();
  EXPECT_EQ(coins(), 2500);
}

// One climb of the ladder: the stored step before the word, the step after it, and the coins that
// its claim pays.
struct Rung {
  int stepBefore;
  int stepAfter;
  int pays;
};
void PrintTo(const Rung& r, std::ostream* os) { *os << "step " << r.stepBefore << " to " << r.stepAfter; }
class Ladder : public Daily, public ::testing::WithParamInterface<Rung> {};

TEST_P(Ladder, ACompletedWordClimbsOneStepAndItsClaimPaysThatStep) {
  // Stored before the launch, so the game starts on this step as if earlier words had led up to
  // it.
  store().setInt("getRewardDailyChallenge", GetParam().stepBefore);
  launch("2026-03-05T10:00:00");
  completeWord();
  openPanel();
  EXPECT_EQ(store().getInt("getRewardDailyChallenge"), GetParam().stepAfter);
  EXPECT_EQ(panel()->rewardText.get()->text, std::to_string(GetParam().pays));
  // The number of ticks equals the step, so the wrap from 7 to 0 leaves none.
  EXPECT_EQ(ticksShown(), GetParam().stepAfter);
  panel()->rewardBtnClick();
  EXPECT_EQ(coins(), GetParam().pays);
}

// The eighth word sets the ladder back to step 0, which pays 1000 with no tick; the ninth
// pays 1000 again at step 1.
INSTANTIATE_TEST_SUITE_P(Steps, Ladder,
                         ::testing::Values(Rung{0, 1, 1000}, Rung{1, 2, 2500}, Rung{4, 5, 6000}, Rung{6, 7, 10000},
                                           Rung{7, 0, 1000}));

TEST_F(Daily, AWordCompletedBeforeARelaunchStillPulsesTheMenuButtonUntilClaimed) {
  launch("2026-03-05T10:00:00");
  completeWord();
  // The objects of the first launch are gone, so the pulse can come only from the stored,
  // unclaimed reward.
  relaunch("2026-03-05T18:00:00");
  auto* pulse = game::MainMenuScreen::Instance()->dailyChallengeBtn.get()->getComponent<eng::TweenScale>();
  EXPECT_TRUE(pulse->enabled() && pulse->isPlaying());
  openPanel();
  panel()->rewardBtnClick();
  te.seconds(1.2);
  EXPECT_FALSE(pulse->enabled());
}

}  // namespace
