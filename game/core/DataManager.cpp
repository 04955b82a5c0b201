/*
 * Keeps the daily challenge values in the engine's settings store and caches none of them: each
 * getter or setter uses the key held in the matching field. The first component to wake becomes
 * the one data() returns.
 */
#include "game/core/DataManager.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/store/prefs_ext.h"
#include "engine/store/settings_store.h"

namespace game {

eng::Ref<DataManager> DataManager::data_;

namespace {
eng::SettingsStore& store() { return eng::Engine::get().store(); }
}  // namespace

DataManager* DataManager::data() { return data_.get(); }

// The first manager to wake takes data_, and a later one destroys its whole object, not just this
// component. The handle reads null once the holder is gone, so the next to wake can take over.
void DataManager::awake() {
  if (!data_.get())
    data_ = eng::Ref<DataManager>(this);
  else if (data_.get() != this)
    eng::Engine::get().destroy(&object());
}

int DataManager::LastDayPlay() const { return store().getInt(lastDay, 0); }
void DataManager::LastDayPlay(int v) { store().setInt(lastDay, v); }
bool DataManager::isChallengeComplete() const { return eng::prefs_ext::getBool(store(), isChallengeCompletePrefs, false); }
void DataManager::isChallengeComplete(bool v) { eng::prefs_ext::setBool(store(), isChallengeCompletePrefs, v); }
int DataManager::currentAlphabetIndex() const { return store().getInt(_currentAlphabetIndex, 0); }
void DataManager::currentAlphabetIndex(int v) { store().setInt(_currentAlphabetIndex, v); }
std::vector<bool> DataManager::IsAlphabetPick() const { return eng::prefs_ext::getBoolArray(store(), _IsAlphabetPick); }
void DataManager::IsAlphabetPick(const std::vector<bool>& v) { eng::prefs_ext::setBoolArray(store(), _IsAlphabetPick, v); }
// The default of -1 tells "nothing stored" apart from a stored index 0, which the default of
// currentAlphabetIndex cannot do.
int DataManager::GetTodaysChallengedIndex() const { return store().getInt(GetCurrentChallenge, -1); }
void DataManager::GetTodaysChallengedIndex(int v) { store().setInt(GetCurrentChallenge, v); }

void DataManager::describe(eng::TypeBuilder<DataManager>& t) {
  t.field("lastDay", &DataManager::lastDay)
      .field("isChallengeCompletePrefs", &DataManager::isChallengeCompletePrefs)
      .field("_currentAlphabetIndex", &DataManager::_currentAlphabetIndex)
      .field("_IsAlphabetPick", &DataManager::_IsAlphabetPick)
      .field("GetCurrentChallenge", &DataManager::GetCurrentChallenge);
}

}  // namespace game
