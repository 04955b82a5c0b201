/*
 * Maps screen states to their names by position, so the table must follow the enumerator order.
 */
#include "game/core/GameState.h"

namespace game {
namespace {
const char* const kNames[] = {"MainMenu",    "STORE",           "RATEUSPOPUP",  "DOUBLETAPPOPUP",       "PAUSEMENU",
                              "HUDController", "CharacterSelection", "GameOver", "HighScorePanel",
                              "MissionsPanel", "DailyChallengePannel", "ExitPopUp", "PowerUpPannel"};
}
std::span<const char* const> enumNames(GameState) { return kNames; }
const char* stateName(GameState s) {
  // The bound of 13 must change together with kNames; other values give "?".
  int i = static_cast<int>(s);
  return i >= 0 && i < 13 ? kNames[i] : "?";
}
}  // namespace game
