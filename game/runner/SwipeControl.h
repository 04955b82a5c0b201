// Swipes and taps of the primary pointer (mouse button 0, or a phone's first finger): a
// release is a swipe when it travelled 20 pixels or more, classified by its angle to the
// left; every release held at least 0.029 s counts towards a double tap.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/runner/SwipeDirection.h"

namespace game {

class SwipeControl : public eng::Component {
 public:
  static constexpr double kTapMinSeconds = 0.029;
  static constexpr float kSwipeMinPixels = 20.0f;

  int TapCount = 0;
  float touchStartingTime = 0;
  float touchEndingTime = 0;
  eng::Vec2 touchStartingPos;
  eng::Vec2 touchEndingPos;

  void start() override;
  void update() override;

  // Resets the tap count and sends the matching move command to the runner.
  void Swiped(SwipeDirection direction);

  // Degrees between the travel and straight left: 0 left, 90 vertical, 180 right.
  static float angleToLeft(eng::Vec2 travel);
  // The direction of a travel at that angle; none for a downward swipe between 45 and
  // 67.5 degrees, which matches no band.
  static std::optional<SwipeDirection> classify(float angleDegrees, bool movedUp);

 private:
  void press();
  void release();
};

}  // namespace game
