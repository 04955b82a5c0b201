// Front-end flags that live on the scene-surviving holder, so they hold for a whole launch.
#pragma once

#include "engine/core/object.h"

namespace game {

class FrontEndFlags : public eng::Component {
 public:
  // Set once the character selection has opened by itself at a main-menu start.
  bool isCharcterSelectOpen = false;

  // The holder's flags, or null when the scene has none.
  static FrontEndFlags* find();
};

}  // namespace game
