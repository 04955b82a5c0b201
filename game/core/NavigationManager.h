// Saved menu stacks by scene name (a plain object owned by GameManager).
#pragma once

#include <map>
#include <stack>
#include <string>

#include "game/core/GameState.h"

namespace game {

class NavigationManager {
 public:
  std::map<std::string, std::stack<GameState>> navigationStacks;
};

}  // namespace game
