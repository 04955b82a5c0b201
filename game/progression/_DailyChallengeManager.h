// The daily letter challenge: today's word and its collected flags, a new word when the day
// changes, the next letter to place on the track, completion and the reward ladder's step,
// and the letters drawn grey or green on the daily screen and in the run's pause panel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/ui/widgets.h"
#include "game/progression/Words.h"

namespace game {

class _DailyChallengeManager : public eng::Component, public eng::Singleton<_DailyChallengeManager> {
 public:
  static void describe(eng::TypeBuilder<_DailyChallengeManager>& t);

  int currentDay = 0;   // day of the year when the manager started
  int lastDay = 0;      // day of the year on which the current word was given
  bool isChallengeComplete = false;
  std::vector<Words> _AllWords;
  std::vector<bool> IsAlphabetPicked;
  int currentIndex = 0;  // next letter position to offer
  int currentChallenge = 0;
  Words word;
  std::vector<eng::Ref<eng::Image>> DailyChallengeText_Image;
  std::vector<eng::Ref<eng::Image>> pauseImagesChanges;
  eng::ObjRef timerPanel;
  eng::ObjRef dailyChallengePanel;

  void awake() override;
  void start() override;

  void Init_Challenge();
  void Initialize_Challenge_Data();
  // Each letter slot grey or green: the daily screen's, and the pause panel's too.
  void drawLetters(bool pausePanelToo);
  // A new letter pickup, or null when the word is complete or this position is collected.
  eng::Object* GetAlphabet();
  void UpdateIndexValue(int index);
  void ShowCoins();
  void isDailyChallengeComplete();
  // On the daily screen: the countdown once the word is complete, else the word.
  void panelChoice();

  // Letters collected of the current word.
  int collectedCount() const;
  // Index of the current word in the list, in range (0 for an empty list).
  int wordIndex() const;

 private:
  void drawSlot(const std::vector<eng::Ref<eng::Image>>& slots, size_t i, const std::string& sprite);
  bool hasWords() const { return !_AllWords.empty(); }
};

// Coins a claim pays at each step of the reward ladder, 0..7.
int dailyRewardForStep(int step);
// Seconds from the local time until midnight, when the next word is given.
int secondsToNextWord(const eng::DateTime& now);

}  // namespace game
