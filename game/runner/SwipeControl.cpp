/*
 * Turns pointer presses and releases into move commands, and two counted releases into a unicorn
 * run. update polls the button, press stores where and when it went down, and release first counts
 * the tap, then passes the travel through angleToLeft and classify to Swiped. Presses and releases
 * are ignored unless the run is playing, so release measures from the last press that was
 * accepted.
 */
#include "game/runner/SwipeControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/run_state.h"

namespace game {

namespace {
constexpr float kZeroLength = 1e-15f;
}

void SwipeControl::start() { TapCount = 0; }

void SwipeControl::update() {
  if (!onRunHud()) return;
  const eng::Input& in = eng::Engine::get().input();
  if (in.getMouseButtonDown(0))
    press();
  else if (in.getMouseButtonUp(0))
    release();
}

void SwipeControl::press() {
  if (!runIsPlaying()) return;
  touchStartingTime = static_cast<float>(eng::gameTime());
  touchStartingPos = eng::Engine::get().input().mousePosition();
}

void SwipeControl::release() {
  if (!runIsPlaying()) return;
  touchEndingPos = eng::Engine::get().input().mousePosition();
  touchEndingTime = static_cast<float>(eng::gameTime());

  // Every long enough release counts, a swipe's too, and the count has no time limit.
  if (onRunHud() && !pausePanelShown()) {
    if (static_cast<double>(touchEndingTime) - static_cast<double>(touchStartingTime) >= kTapMinSeconds) ++TapCount;
    if (TapCount >= 2 && !unicornRunOn()) {
      // Cleared before the request, so the next unicorn run needs two fresh releases.
      TapCount = 0;
      requestUnicornRun();
    }
  }

  eng::Vec2 travel = touchEndingPos - touchStartingPos;
  // A shorter travel ends here and keeps the tap count, while a classified swipe clears it in
  // Swiped.
  if (travel.length() < kSwipeMinPixels) return;
  float angle = angleToLeft(travel);
  std::optional<SwipeDirection> direction = classify(angle, touchEndingPos.y > touchStartingPos.y);
  if (!direction) {
    eng::logError(angle);
    return;
  }
  Swiped(*direction);
}

float SwipeControl::angleToLeft(eng::Vec2 travel) {
  const eng::Vec2 left{-1, 0};
  float denominator = travel.length();  // times |left|, which is 1
  // Avoids a division by zero. The 0 returned would classify as Left, so callers must filter out
  // tiny travels first, as release does.
  if (denominator < kZeroLength) return 0;
  // Rounding can push the cosine just past 1 or -1, where acos gives NaN. A travel of (0, 30)
  // gives cosine 0 and 90 degrees; (30, 0) gives -1 and 180.
  float cosine = std::clamp(eng::Vec2::dot(travel, left) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * eng::kRadToDeg;
}

// The angle carries no sign, so movedUp tells up from down: 100 degrees is Up or Down by that flag
// alone. Each band leaves out its upper end, so exactly 135 is Right.
std::optional<SwipeDirection> SwipeControl::classify(float a, bool movedUp) {
  if (a >= 0 && a < 45) return SwipeDirection::Left;
  if (movedUp && a >= 45 && a < 135) return SwipeDirection::Up;
  if (!movedUp && a >= 67.5f && a < 135) return SwipeDirection::Down;
  if (a >= 135 && a <= 180) return SwipeDirection::Right;
  return std::nullopt;
}

void SwipeControl::Swiped(SwipeDirection direction) {
  TapCount = 0;
  PlayerScript* player = PlayerScript::instance();
  if (!player) {
    eng::logWarning("SwipeControl on \"", object().path(), "\": no PlayerScript in the scene; swipe skipped");
    return;
  }
  switch (direction) {
    case SwipeDirection::Up: player->UpSwiped(); break;
    case SwipeDirection::Left: player->LeftSwiped(); break;
    case SwipeDirection::Right: player->RightSwiped(); break;
    case SwipeDirection::Down: player->DownSwiped(); break;
  }
}

}  // namespace game
