// The 13 screen states; the key of the menu table and the value of GameManager::currentState.
#pragma once

#include <span>

namespace game {

enum class GameState {
  MainMenu = 0,
  STORE = 1,
  RATEUSPOPUP = 2,
  DOUBLETAPPOPUP = 3,
  PAUSEMENU = 4,
  HUDController = 5,
  CharacterSelection = 6,
  GameOver = 7,
  HighScorePanel = 8,
  MissionsPanel = 9,
  DailyChallengePannel = 10,
  ExitPopUp = 11,
  PowerUpPannel = 12,
};

std::span<const char* const> enumNames(GameState);
const char* stateName(GameState s);

}  // namespace game
