// Chooses the resolution of the 3D pass from the frames' own work times, so a busy or slow
// device keeps its frame rate: a step down soon after frames run over budget, a step up only
// when the larger picture is expected to fit with room to spare. Or a scale fixed by the
// player. Portable: the window feeds it times and applies the scale.
#pragma once

#include <array>

namespace eng {

class RenderScaleController {
 public:
  static constexpr float kMinScale = 0.6f;
  static constexpr float kMaxScale = 1.0f;
  static constexpr float kStep = 0.1f;
  // Frames measured at one scale before it may change again.
  static constexpr int kWindowFrames = 30;
  // A step up waits this long after a step down, so a brief spike does not make it hunt.
  static constexpr int kRiseHoldFrames = 180;
  // Over this share of the budget the frame is too slow; a step up must expect to stay under
  // the lower share.
  static constexpr double kDropShare = 0.9;
  static constexpr double kRiseShare = 0.75;
  // Drawing offscreen has a cost of its own (a software rasteriser pays more for the
  // stretch than it saves in pixels): a step down that does not make the frame at least this
  // much cheaper is taken back, and no step down is tried again for a while.
  // Each fruitless try doubles the wait before the next (10 s, 20 s, ... up to 2 minutes),
  // so a device where it never pays stops paying for the tries; one that pays resets it.
  static constexpr double kGainShare = 0.95;
  static constexpr int kNoGainHoldFrames = 600;
  static constexpr int kNoGainHoldMaxFrames = 7200;

  explicit RenderScaleController(double budgetSeconds = 1.0 / 60.0) : budget_(budgetSeconds) {}

  void setBudget(double seconds) { budget_ = seconds; }
  // A fixed scale (clamped to the allowed range); frames no longer change it.
  void fix(float scale);
  void setAutomatic();
  bool automatic() const { return !fixed_; }

  // One frame's work in seconds: logic, drawing and waiting for the picture to be drawn,
  // but not the wait for the display.
  void addFrame(double workSeconds);
  float scale() const { return scale_; }

 private:
  void change(float to, bool down, double workBefore);

  double budget_;
  float scale_ = kMaxScale;
  bool fixed_ = false;
  std::array<double, kWindowFrames> recent_{};
  int count_ = 0;              // frames measured at this scale (up to the window)
  int sinceDrop_ = kRiseHoldFrames;
  double beforeDrop_ = 0;  // the work at the scale before the last step down; 0: none to judge
  int dropHold_ = 0;       // frames before a step down may be tried again
  int noGainHold_ = kNoGainHoldFrames;  // the wait after the next fruitless try
};

}  // namespace eng
