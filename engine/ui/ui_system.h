// Routes the primary pointer to buttons: a press and a release on the same interactable
// button, both inside it, is a click that calls its bindings by name.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

class Button;
class Input;

class UiSystem {
 public:
  void add(Button* b);
  void remove(Button* b);
  void processEvents(Input& input);
  // The interactable-or-not button under a screen point (y up), if nothing covers it.
  Button* hitTest(Vec2 screen, int screenW, int screenH) const;
  const std::vector<Button*>& buttons() const { return buttons_; }

 private:
  std::vector<Button*> buttons_;
  Button* pressed_ = nullptr;
};

}  // namespace eng
