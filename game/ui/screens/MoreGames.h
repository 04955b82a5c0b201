// A list of the maker's other games: each button opens that game's store page by its id.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace game {

class MoreGames : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<MoreGames>& t);
  void GameClicked(const std::string& id);
  void OnMoreGamesCross();
};

}  // namespace game
