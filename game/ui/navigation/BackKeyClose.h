// Marks a popup that the back key closes, as a phone's back button does: the topmost open
// one closes before the back key does anything else. It closes by clicking its own close
// button (so the popup's usual clean-up runs), or by hiding itself when it has none.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class BackKeyClose : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<BackKeyClose>& t);
  eng::ObjRef closeButton;  // a Button; unset: the popup hides itself

  void close();
  // Closes the open popup drawn on top of every other; false when none is open.
  static bool closeTopmost();
};

}  // namespace game
