#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float clampScale(float s) {
  if (!(s == s)) return RenderScaleController::kMaxScale;  // nan
  return std::clamp(s, RenderScaleController::kMinScale, RenderScaleController::kMaxScale);
}
// Scales are kept on the steps, so repeated changes never drift.
float onStep(float s) { return std::round(s / RenderScaleController::kStep) * RenderScaleController::kStep; }
}  // namespace

void RenderScaleController::fix(float scale) {
  fixed_ = true;
  scale_ = clampScale(scale);
}

void RenderScaleController::setAutomatic() {
  fixed_ = false;
  count_ = 0;
}

void RenderScaleController::change(float to, bool down, double workBefore) {
  scale_ = clampScale(onStep(to));
  count_ = 0;
  beforeDrop_ = down ? workBefore : 0;
  if (down) sinceDrop_ = 0;
}

void RenderScaleController::addFrame(double workSeconds) {
  if (fixed_) return;
  recent_[static_cast<size_t>(count_ % kWindowFrames)] = workSeconds;
  ++count_;
  if (sinceDrop_ < kRiseHoldFrames) ++sinceDrop_;
  if (dropHold_ > 0) --dropHold_;
  if (count_ < kWindowFrames) return;
  // The 90th percentile of the window: a few slow frames in thirty are what a player sees.
  std::array<double, kWindowFrames> sorted = recent_;
  const auto p90 = sorted.begin() + (kWindowFrames * 9) / 10;
  std::nth_element(sorted.begin(), p90, sorted.end());
  const double work = *p90;
  if (beforeDrop_ > 0 && work > beforeDrop_ * kGainShare) {
    change(scale_ + kStep, false, 0);
    dropHold_ = noGainHold_;
    noGainHold_ = std::min(noGainHold_ * 2, kNoGainHoldMaxFrames);
    return;
  }
  if (beforeDrop_ > 0) noGainHold_ = kNoGainHoldFrames;  // the step down paid
  beforeDrop_ = 0;
  if (work > budget_ * kDropShare && scale_ > kMinScale + 1e-4f) {
    if (dropHold_ == 0) change(scale_ - kStep, true, work);
    return;
  }
  if (scale_ < kMaxScale - 1e-4f && sinceDrop_ >= kRiseHoldFrames) {
    // The 3D pass fills pixels, so its cost grows with the square of the scale; taking the
    // whole frame as that cost errs on the safe side.
    const double up = scale_ + kStep;
    const double expected = work * (up * up) / (static_cast<double>(scale_) * scale_);
    if (expected < budget_ * kRiseShare) change(static_cast<float>(up), false, 0);
  }
}

}  // namespace eng
