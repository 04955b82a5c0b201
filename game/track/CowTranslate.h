// A grazing animal that walks along its own backward axis (local -z).
#pragma once

#include "engine/core/object.h"

namespace game {

class CowTranslate : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<CowTranslate>& t);
  int speed = 0;  // units per second

  void update() override;
};

}  // namespace game
