// The 3D pass's resolution follows the frames' work: down under load, never below its floor,
// back up when there is room, and still when the player fixes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_scale.h"

namespace {

using eng::RenderScaleController;
constexpr double kBudget = 1.0 / 60.0;

// A device whose frame costs a fixed part plus a part that grows with the pixels drawn, and
// a price for drawing offscreen at all (below full scale).
struct Device {
  double fixedMs, pixelsMsAtFullScale, offscreenMs = 0;
  double workSeconds(float scale) const {
    return (fixedMs + pixelsMsAtFullScale * scale * scale + (scale < 0.999f ? offscreenMs : 0)) / 1000.0;
  }
};

// Runs frames on the device; returns the scale after each.
std::vector<float> run(RenderScaleController& c, const std::function<Device(int)>& deviceAt, int frames) {
  std::vector<float> scales;
  for (int f = 0; f < frames; ++f) {
    c.addFrame(deviceAt(f).workSeconds(c.scale()));
    scales.push_back(c.scale());
  }
  return scales;
}

int changes(const std::vector<float>& scales, size_t from) {
  int n = 0;
  for (size_t i = from + 1; i < scales.size(); ++i) n += std::fabs(scales[i] - scales[i - 1]) > 1e-4f;
  return n;
}

TEST(RenderScale, SettlesOnTheLargestScaleThatKeepsTheFrameRate) {
  struct Case {
    std::string what;
    Device device;
    float settled;
  };
  const std::vector<Case> cases = {
      {"plenty of room", {2, 6}, 1.0f},
      // 2 + 20 s²: 1.0 -> 22 ms, 0.9 -> 18.2, 0.8 -> 14.8 ms (under 90% of 16.7 ms).
      {"fill-bound", {2, 20}, 0.8f},
      {"too slow even at the floor", {10, 30}, RenderScaleController::kMinScale},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RenderScaleController c(kBudget);
    const auto scales = run(c, [&](int) { return k.device; }, 60 * 20);
    EXPECT_NEAR(scales.back(), k.settled, 1e-4f);
    for (float s : scales) EXPECT_GE(s, RenderScaleController::kMinScale - 1e-4f);
    // Settled: no hunting up and down over the last ten seconds.
    EXPECT_EQ(changes(scales, scales.size() - 600), 0);
  }
}

TEST(RenderScale, ComesBackUpWhenTheLoadGoes) {
  RenderScaleController c(kBudget);
  const Device busy{4, 24}, calm{1, 7};
  const auto scales = run(c, [&](int f) { return f < 600 ? busy : calm; }, 1800);
  EXPECT_LT(scales[599], 0.95f);
  EXPECT_NEAR(scales.back(), 1.0f, 1e-4f);
}

TEST(RenderScale, AFixedScaleIgnoresTheFramesAndStaysInRange) {
  struct Case {
    float asked, held;
  };
  for (const Case k : {Case{0.75f, 0.75f}, Case{0.2f, RenderScaleController::kMinScale}, Case{1.7f, 1.0f}}) {
    SCOPED_TRACE(k.asked);
    RenderScaleController c(kBudget);
    c.fix(k.asked);
    EXPECT_FALSE(c.automatic());
    run(c, [](int) { return Device{30, 30}; }, 300);
    EXPECT_FLOAT_EQ(c.scale(), k.held);
  }
}

TEST(RenderScale, AStepDownThatSavesNothingIsTakenBack) {
  // Over budget at full scale, and dearer still offscreen: full scale is the best there is.
  RenderScaleController c(kBudget);
  const auto scales = run(c, [](int) { return Device{12, 5, 6}; }, 60 * 30);
  const auto atFull = std::count_if(scales.begin(), scales.end(), [](float s) { return s > 0.999f; });
  EXPECT_GT(static_cast<double>(atFull) / static_cast<double>(scales.size()), 0.9);
  for (float s : scales) EXPECT_GE(s, 0.9f - 1e-4f);
}

TEST(RenderScale, AStepDownThatNeverPaysIsTriedLessAndLessOften) {
  RenderScaleController c(kBudget);
  const auto scales = run(c, [](int) { return Device{12, 5, 6}; }, 60 * 600);
  std::vector<size_t> tries;
  for (size_t i = 1; i < scales.size(); ++i)
    if (scales[i] < scales[i - 1] - 1e-4f) tries.push_back(i);
  // 10, 20, 40, 80 s, then every 2 minutes: 8 tries in ten minutes, not sixty.
  ASSERT_GE(tries.size(), 4u);
  EXPECT_LE(tries.size(), 9u);
  for (size_t k = 2; k < 4; ++k) EXPECT_GT(tries[k] - tries[k - 1], tries[k - 1] - tries[k - 2]) << k;
  EXPECT_LE(tries.back() - tries[tries.size() - 2],
            static_cast<size_t>(RenderScaleController::kNoGainHoldMaxFrames + 2 * RenderScaleController::kWindowFrames));
}

TEST(RenderScale, AfterFruitlessTriesAStepThatPaysIsStillTakenAndKept) {
  // Offscreen drawing first costs more than it saves, then the pixels grow dear (a hotter,
  // slower device): the scale must still come down and stay down.
  RenderScaleController c(kBudget);
  const Device dearStretch{12, 5, 6}, fillBound{2, 20};
  const int switchAt = 60 * 90;
  const auto scales = run(c, [&](int f) { return f < switchAt ? dearStretch : fillBound; }, switchAt + 60 * 240);
  EXPECT_NEAR(scales.back(), 0.8f, 1e-4f);
  EXPECT_EQ(changes(scales, scales.size() - 600), 0);
}

TEST(RenderScale, ABriefSpikeDoesNotMoveIt) {
  RenderScaleController c(kBudget);
  const Device calm{1, 6}, stall{40, 0};
  // Two stalled frames in a second: under a tenth of the window.
  const auto scales = run(c, [&](int f) { return f % 60 < 2 ? stall : calm; }, 600);
  EXPECT_EQ(changes(scales, 0), 0);
  EXPECT_FLOAT_EQ(scales.back(), 1.0f);
}

}  // namespace
