// A touch-only swipe recogniser: one finger, one swipe, fired as soon as the finger has
// travelled 2 % of the screen width, by its dominant axis (ties go horizontal).
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class SwipeController : public eng::Component {
 public:
  static constexpr float kSwipeScreenWidths = 0.02f;

  bool m_IsSwiping = false;
  eng::Vec2 m_StartingTouch;

  void update() override;
};

}  // namespace game
