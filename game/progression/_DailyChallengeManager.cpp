/*
 * Runs a letter challenge whose word changes with the day. start() loads the stored state,
 * Init_Challenge() moves to the next word if the day differs, and only then does
 * Initialize_Challenge_Data() copy that word and its flags. GetAlphabet() spawns pickups named by
 * letter position; UpdateIndexValue() takes a position, stores the flags and checks for
 * completion. The claim state in GameStats goes from 0, unfinished, to 1, earned, to 2, collected,
 * and a separate step there selects the amount that DailyMissionPanelScript pays.
 */
#include "game/progression/_DailyChallengeManager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/core/ScriptDontDestory.h"
#include "game/progression/DailyMissionPanelScript.h"
#include "game/track/PickupPool.h"
#include "game/ui/widgets_util.h"

namespace game {

namespace {

constexpr int kLadderTop = 7;
// Indexed by ladder step 0 to 7, hence one entry more than kLadderTop. The step rises before
// payment, so a ladder at 0 first pays entry 1; entry 0 pays when the step has wrapped after 7.
constexpr int kLadderCoins[kLadderTop + 1] = {1000, 1000, 2500, 3000, 4000, 6000, 8000, 10000};

bool inState(GameState s) {
  GameManager* gm = GameManager::Instance();
  return gm && gm->currentState == s;
}

// A modulo that stays in 0..n-1 for negative values too (a stored index of -1 or worse).
int wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

}  // namespace

// A step outside the table pays 0 instead of reading past the array: 7 gives 10000, 8 gives 0.
int dailyRewardForStep(int step) { return step >= 0 && step <= kLadderTop ? kLadderCoins[step] : 0; }

// At 23:59:30 this is 86400 - 86370 = 30. At midnight exactly it is the full 86400, not 0.
int secondsToNextWord(const eng::DateTime& now) {
  return 24 * 3600 - (now.hour * 3600 + now.minute * 60 + now.second);
}

// Reports mistakes in the scene's word data at load and lets the game go on; the drawing and
// spawning code checks its own indexes.
void _DailyChallengeManager::awake() {
  claimInstance();
  if (_AllWords.empty()) eng::logError("_DailyChallengeManager: the word list (_AllWords) is empty; no letters are given");
  size_t longest = 0;
  for (size_t i = 0; i < _AllWords.size(); ++i) {
    std::string problem = _AllWords[i].problem();
    if (!problem.empty()) eng::logError("_DailyChallengeManager: word ", i, " \"", _AllWords[i].text(), "\" ", problem);
    longest = std::max(longest, _AllWords[i].length());
  }
  if (DailyChallengeText_Image.size() < longest || pauseImagesChanges.size() < longest)
    eng::logError("_DailyChallengeManager: the longest word has ", longest, " letters but there are ",
                  DailyChallengeText_Image.size(), " daily-screen slots and ", pauseImagesChanges.size(),
                  " pause-panel slots; the letters beyond them are not drawn");
}

void _DailyChallengeManager::start() {
  DataManager* data = DataManager::data();
  if (data) {
    isChallengeComplete = data->isChallengeComplete();
    currentChallenge = data->GetTodaysChallengedIndex();
    lastDay = data->LastDayPlay();
  }
  // Must be set before Init_Challenge(), which compares it with the stored day to decide whether a
  // new word is due.
  currentDay = eng::Engine::get().now().dayOfYear();
  Init_Challenge();
  Initialize_Challenge_Data();
  // The pulse on the main menu follows the stored word, also after a relaunch.
  if (ScriptDontDestory* keep = ScriptDontDestory::Instance()) keep->isDailyTaskComplete = isChallengeComplete;
  if (inState(GameState::HUDController))
    dailyChallengePanel.setActive(true);
  else
    panelChoice();
  if (inState(GameState::DailyChallengePannel)) ShowCoins();
}

// Does nothing on the same day, so the daily screen can call it at each opening. On a new day the
// claim state returns to 0, which drops a reward earned but not collected; the ladder step is
// kept.
void _DailyChallengeManager::Init_Challenge() {
  if (currentDay == lastDay) return;
  if (GameStats* st = GameManager::liveStats()) st->RewardDailyChallenge(0);
  isChallengeComplete = false;
  lastDay = currentDay;
  int words = static_cast<int>(_AllWords.size());
  // The inner wrap repairs a stored index before the step forward. With five words, -1 becomes 4
  // and then 0, and 4 also goes on to 0.
  currentChallenge = wrap(wrap(currentChallenge, words) + 1, words);
  if (ScriptDontDestory* keep = ScriptDontDestory::Instance()) keep->isDailyTaskComplete = false;
  DataManager* data = DataManager::data();
  if (!data) {
    eng::logError("_DailyChallengeManager: no DataManager in the scene; the new word is not stored");
    return;
  }
  // The new word begins with the flags the scene gives it, replacing those stored for the previous
  // word.
  data->IsAlphabetPick(hasWords() ? _AllWords[static_cast<size_t>(currentChallenge)].IsAlphabetPicked
                                  : std::vector<bool>{});
  data->GetTodaysChallengedIndex(currentChallenge);
  data->isChallengeComplete(false);
  data->LastDayPlay(lastDay);
}

// Wraps on reading too, since the stored index may come from a longer list: 7 with five words
// gives 2.
int _DailyChallengeManager::wordIndex() const { return wrap(currentChallenge, static_cast<int>(_AllWords.size())); }

void _DailyChallengeManager::Initialize_Challenge_Data() {
  DataManager* data = DataManager::data();
  currentIndex = data ? data->currentAlphabetIndex() : 0;
  if (!hasWords()) {
    word = {};
    IsAlphabetPicked.clear();
    return;
  }
  word = _AllWords[static_cast<size_t>(wordIndex())];
  std::vector<bool> stored = data ? data->IsAlphabetPick() : std::vector<bool>{};
  // Flags stored for a word of another length (the list changed under an update) would
  // index past the word: its own starting flags stand instead.
  IsAlphabetPicked = !stored.empty() && stored.size() == word.length() ? stored : word.IsAlphabetPicked;
  // Guarantees one flag per letter even if the scene gave fewer; the added ones count as not
  // collected. GetAlphabet() gives nothing when the two lengths differ.
  IsAlphabetPicked.resize(word.length(), false);
  drawLetters(inState(GameState::HUDController));
}

// Shows each letter in its collected or uncollected look. The pause panel's slots are drawn only
// on request, which here means in the HUDController state.
void _DailyChallengeManager::drawLetters(bool pausePanelToo) {
  for (size_t i = 0; i < word.length() && i < IsAlphabetPicked.size(); ++i) {
    const std::vector<std::string>& looks = IsAlphabetPicked[i] ? word.GreenAlphabet : word.GreyAlphabet;
    std::string sprite = i < looks.size() ? looks[i] : std::string();
    drawSlot(DailyChallengeText_Image, i, sprite);
    if (pausePanelToo) drawSlot(pauseImagesChanges, i, sprite);
  }
}

void _DailyChallengeManager::drawSlot(const std::vector<eng::Ref<eng::Image>>& slots, size_t i,
                                      const std::string& sprite) {
  // A word longer than the slot list is drawn as far as the slots reach.
  if (i >= slots.size()) return;
  eng::Image* img = slots[i].get();
  if (!img) return;
  img->object().setActive(true);
  img->sprite = sprite;
}

// Offers the letters in turn, one step per call. Null is a normal answer: the word may be
// complete, or this call may have landed on a collected letter.
eng::Object* _DailyChallengeManager::GetAlphabet() {
  if (isChallengeComplete) return nullptr;
  int n = static_cast<int>(word.length());
  if (n == 0 || static_cast<int>(IsAlphabetPicked.size()) != n) return nullptr;
  // Skipping a collected letter uses up the call. With three letters, the first collected and
  // currentIndex 0, this call returns null and moves to 1; the next call offers letter 1.
  if (currentIndex < 0 || currentIndex >= n || IsAlphabetPicked[static_cast<size_t>(currentIndex)]) {
    currentIndex = wrap(currentIndex + 1, n);
    return nullptr;
  }
  size_t at = static_cast<size_t>(currentIndex);
  eng::Object* original = at < word.CollectableAlphabets.size() ? word.CollectableAlphabets[at].get() : nullptr;
  int offered = currentIndex;
  // Moves on before the template is checked, so a letter without a pickup cannot hold up the ones
  // after it.
  currentIndex = wrap(currentIndex + 1, n);
  if (!original) {
    eng::logError("_DailyChallengeManager: word \"", word.text(), "\" has no pickup for letter ", offered);
    return nullptr;
  }
  eng::Object* copy = PickupPool::Spawn(*original);
  // The collision rules read the letter's position in the word back from its name.
  if (copy) copy->setName(std::to_string(offered));
  return copy;
}

void _DailyChallengeManager::UpdateIndexValue(int index) {
  if (index < 0 || static_cast<size_t>(index) >= IsAlphabetPicked.size()) {
    eng::logWarning("_DailyChallengeManager: letter ", index, " is not a letter of today's word \"", word.text(),
                    "\"; ignored");
    return;
  }
  // A second copy of a letter already collected changes nothing: the ladder moves once a word.
  if (IsAlphabetPicked[static_cast<size_t>(index)]) return;
  IsAlphabetPicked[static_cast<size_t>(index)] = true;
  // Stored at each letter, not only at completion, so a half-finished word survives a relaunch on
  // the same day.
  if (DataManager* data = DataManager::data()) data->IsAlphabetPick(IsAlphabetPicked);
  isDailyChallengeComplete();
  panelChoice();
}

// Leaves at the first missing letter with every copy of the complete flag set to false. Only a
// full word gets past the loop.
void _DailyChallengeManager::isDailyChallengeComplete() {
  DataManager* data = DataManager::data();
  ScriptDontDestory* keep = ScriptDontDestory::Instance();
  for (bool picked : IsAlphabetPicked) {
    if (picked) continue;
    isChallengeComplete = false;
    if (keep) keep->isDailyTaskComplete = false;
    if (data) data->isChallengeComplete(false);
    return;
  }
  // An empty flag list also gets past the loop but must not count as a finished word. A word
  // already complete stops here, so the claim state and the ladder move once.
  if (IsAlphabetPicked.empty() || isChallengeComplete) return;
  isChallengeComplete = true;
  if (data) data->isChallengeComplete(true);
  if (keep) keep->isDailyTaskComplete = true;
  if (GameStats* st = GameManager::liveStats()) {
    st->RewardDailyChallenge(1);
    // Step 6 becomes 7; step 7 would become 8, past the top, and restarts at 0. The claim button
    // later pays for this new step.
    int step = st->GetRewardDailyChallenge() + 1;
    st->GetRewardDailyChallenge(step > kLadderTop ? 0 : step);
  }
}

// Acts only while the daily screen is the current state, so UpdateIndexValue() can call it at each
// letter without opening panels elsewhere.
void _DailyChallengeManager::panelChoice() {
  if (!inState(GameState::DailyChallengePannel)) return;
  if (isChallengeComplete) {
    timerPanel.setActive(true);
    if (DailyMissionPanelScript* panel = DailyMissionPanelScript::Instance()) panel->setLocked(false);
    dailyChallengePanel.setActive(false);
  } else {
    timerPanel.setActive(false);
    dailyChallengePanel.setActive(true);
  }
}

void _DailyChallengeManager::ShowCoins() {
  DailyMissionPanelScript* panel = DailyMissionPanelScript::Instance();
  GameStats* st = GameManager::liveStats();
  if (!panel || !st) return;
  // At step 2 with the word unfinished, the text shows the amount of step 3, which is 3000.
  // Completing the word makes the step 3 and the claim state 1, so the same 3000 stays on show.
  int step = st->GetRewardDailyChallenge();
  if (step < 0 || step > kLadderTop) return;
  // Before the word is complete the button tells what completing it will pay: the step
  // it is about to reach.
  int paysAt = st->RewardDailyChallenge() == 0 ? (step + 1 > kLadderTop ? 0 : step + 1) : step;
  setText(panel->rewardText, std::to_string(dailyRewardForStep(paysAt)));
  panel->coinImage.setActive(true);
  // Step 3 lights entries 0 to 2 and hides the rest; step 0 clears the whole row.
  for (size_t i = 0; i < panel->doneTick.size(); ++i) panel->doneTick[i].setActive(static_cast<int>(i) < step);
}

// Counted from the flags on each call, so there is no separate total to keep in step.
int _DailyChallengeManager::collectedCount() const {
  int n = 0;
  for (bool b : IsAlphabetPicked) n += b ? 1 : 0;
  return n;
}

void _DailyChallengeManager::describe(eng::TypeBuilder<_DailyChallengeManager>& t) {
  t.field("_AllWords", &_DailyChallengeManager::_AllWords)
      .field("DailyChallengeText_Image", &_DailyChallengeManager::DailyChallengeText_Image)
      .field("pauseImagesChanges", &_DailyChallengeManager::pauseImagesChanges)
      .field("timerPanel", &_DailyChallengeManager::timerPanel)
      .field("dailyChallengePanel", &_DailyChallengeManager::dailyChallengePanel)
      .method("Init_Challenge", &_DailyChallengeManager::Init_Challenge)
      .method("Initialize_Challenge_Data", &_DailyChallengeManager::Initialize_Challenge_Data);
}

}  // namespace game
