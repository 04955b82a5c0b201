// A touch-only double-tap recogniser: a quick tap (under 0.2 s) starts a routine that,
// 0.3 s later, asks for a unicorn run when the engine counted the last tap as the second.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "game/runner/SwipeDirection.h"

namespace game {

class DoubleTapScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<DoubleTapScript>& t);
  static constexpr float kMaxPressSeconds = 0.2f;
  static constexpr float kWaitSeconds = 0.3f;

  float touchDuration = 0;
  eng::Touch touch;

  void update() override;
  eng::Routine DoubleTap();
};

}  // namespace game
