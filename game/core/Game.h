// The run phase: whether a run is on. The runner moves and swipes are read only in Playing.
#pragma once

#include <span>

namespace game {

class Game {
 public:
  enum class GameState { None = 0, Start = 1, Playing = 2, Pause = 3, GameOver = 4 };
  static GameState gameState;
};

std::span<const char* const> enumNames(Game::GameState);
const char* phaseName(Game::GameState s);

}  // namespace game
