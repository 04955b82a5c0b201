/*
 * Turns a progress fraction into an eased fraction, using one closed formula per curve and no
 * stored state.
 */
#include "engine/anim/ease.h"

#include <cmath>

namespace eng {

namespace {
// Indexed by enum value, so the order must match Ease exactly.
const char* const kNames[] = {"Linear",    "InQuad",     "OutQuad",  "InOutQuad", "InCubic", "OutCubic",  "InOutCubic",
                              "InSine",    "OutSine",    "InOutSine", "InExpo",   "OutExpo", "InOutExpo", "InBack",
                              "OutBack",   "InOutBack",  "InElastic", "OutElastic", "InBounce", "OutBounce"};
constexpr double kPiD = 3.14159265358979323846;
constexpr double kBack = 1.70158;

double outBounce(double t) {
  // The four parabolas meet at their joins. At t = 1/2.75 the first gives 1, and the second gives
  // 7.5625 * (0.5/2.75)^2 + 0.75 = 0.25 + 0.75 = 1.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
}  // namespace

std::span<const char* const> enumNames(Ease) { return kNames; }

double ease(Ease e, double t) {
  // Pins the ends exactly: the InExpo formula alone would give 2^-10, about 0.001, at t = 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { double u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InSine: return 1 - std::cos(t * kPiD / 2);
    case Ease::OutSine: return std::sin(t * kPiD / 2);
    case Ease::InOutSine: return -(std::cos(kPiD * t) - 1) / 2;
    case Ease::InExpo: return std::pow(2, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo: return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    // Dips below 0 early on: t = 0.5 gives about -0.088, so callers must accept factors outside 0
    // to 1.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: { double u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
    case Ease::InOutBack: {
      // Both halves meet at 0.5: at u = 1 the first gives 0.5 * (s + 1 - s), and the second, with
      // u shifted to -1, gives 0.5 * (-1 + 2).
      double s = kBack * 1.525, u = t * 2;
      if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5 * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InElastic: return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1.075) * (2 * kPiD) / 0.3);
    case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((t - 0.075) * (2 * kPiD) / 0.3) + 1;
    // The falling bounce mirrored in both time and value.
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
  }
  return t;
}

}  // namespace eng
