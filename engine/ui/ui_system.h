// Routes the primary pointer to buttons: a press and a release on the same interactable
// button, both inside it, is a click that calls its bindings by name.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

class Button;
class Input;
class Object;

class UiSystem {
 public:
  void add(Button* b);
  void remove(Button* b);
  void processEvents(Input& input);
  // The interactable-or-not button under a screen point (y up), if nothing covers it.
  Button* hitTest(Vec2 screen, int screenW, int screenH) const;
  // What a click at the centre of this button would land on instead of it (a popup's backdrop,
  // a badge laid over it), or nullptr when the click reaches it.
  // A centre outside the window counts as covered by the button itself: no click lands there.
  const Object* coverOf(const Button& b, int screenW, int screenH) const;
  // True when a shown widget that catches clicks lies under the point: a press there is the
  // UI's, not the 3D world's.
  bool blocksPointer(Vec2 screen, int screenW, int screenH) const { return topHitAt(screen, screenW, screenH) != nullptr; }
  // Whether the button's centre lies inside the window and inside the canvas, the only place
  // a button is drawn (a closed slide-out menu's centre does not).
  bool centreOnScreen(const Button& b, int screenW, int screenH) const;
  const std::vector<Button*>& buttons() const { return buttons_; }

 private:
  const Object* topHitAt(Vec2 screen, int screenW, int screenH) const;
  std::vector<Button*> buttons_;
  Button* pressed_ = nullptr;
};

}  // namespace eng
