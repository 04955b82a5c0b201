// How often the window draws. While a run is playing, or for a short while after any
// input, every display refresh; otherwise (still menus) a slower rate to save battery.
// The game says whether a run is playing through the predicate; until it does, only input
// keeps the full rate.
#pragma once

#include <functional>

namespace eng {

class FramePacer {
 public:
  static constexpr double kIdleAfterSeconds = 2.0;
  static constexpr double kIdleFps = 24.0;

  // The game's "a run is playing" (set once; the window asks it every frame).
  static void setRunPlaying(std::function<bool()> predicate);
  static bool runPlaying();

  void noteInput(double nowSeconds) { lastInput_ = nowSeconds; }
  // Seconds to wait at least between frames: 0 means draw at the display rate.
  double minFrameInterval(double nowSeconds) const;
  bool idle(double nowSeconds) const { return minFrameInterval(nowSeconds) > 0; }

 private:
  double lastInput_ = -1e9;
};

}  // namespace eng
