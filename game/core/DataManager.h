// The stored keys of the daily letter challenge; gets and sets go straight to the store.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class DataManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<DataManager>& t);
  // Null until a manager has woken, and again once that one is destroyed, so callers must check.
  static DataManager* data();

  // These hold store keys, not values. They are registered as fields, and changing one makes its
  // accessors use a different entry while data under the old key stays behind.
  std::string lastDay = "LastDay";
  std::string isChallengeCompletePrefs = "isChallengeCompletePrefs";
  std::string _currentAlphabetIndex = "_currentAlphabetIndex";
  std::string _IsAlphabetPick = "IsAlphabetPick";
  std::string GetCurrentChallenge = "GetCurrentDayChellengedPrefs";

  void awake() override;

  int LastDayPlay() const;
  void LastDayPlay(int v);
  bool isChallengeComplete() const;
  void isChallengeComplete(bool v);
  int currentAlphabetIndex() const;
  void currentAlphabetIndex(int v);
  std::vector<bool> IsAlphabetPick() const;
  void IsAlphabetPick(const std::vector<bool>& v);
  int GetTodaysChallengedIndex() const;
  void GetTodaysChallengedIndex(int v);

 private:
  static eng::Ref<DataManager> data_;
};

}  // namespace game
