/*
 * Combines one process-wide run predicate with each pacer's own last input time to choose the
 * minimum frame interval.
 */
#include "engine/render/frame_pacer.h"

namespace eng {

namespace {
std::function<bool()>& predicate() {
  static std::function<bool()> p;
  return p;
}
}  // namespace

void FramePacer::setRunPlaying(std::function<bool()> p) { predicate() = std::move(p); }

bool FramePacer::runPlaying() {
  auto& p = predicate();
  return p && p();
}

double FramePacer::minFrameInterval(double now) const {
  // After 2 seconds without input and with no run playing, the interval is 1/24 s, about 42 ms.
  if (now - lastInput_ < kIdleAfterSeconds || runPlaying()) return 0;
  return 1.0 / kIdleFps;
}

}  // namespace eng
