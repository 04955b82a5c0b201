// Desktop keys for the move commands: arrows and W/A/S/D act as the four swipes, Space as
// the double tap's unicorn request, under the same guards as the pointer's swipes.
#pragma once

#include "engine/core/object.h"

namespace game {

class KeyboardControl : public eng::Component {
 public:
  void update() override;
};

}  // namespace game
