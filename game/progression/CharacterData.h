// One character's record: shared data the scenes reference (kept in a template, so every
// reference sees the same record).
#pragma once

#include <string>

#include "engine/core/object.h"

namespace game {

class CharacterData : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<CharacterData>& t);
  std::string characterName;
  std::string texture;  // the dress texture the model takes
  int cost = 0;
  bool isPlayerBuy = false;
};

}  // namespace game
