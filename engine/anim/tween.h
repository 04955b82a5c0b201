// Tweens: components that move, scale or fade their object between two values over time
// with an ease curve. Enabled tweens run; playForward / playReverse set the direction.
#pragma once

#include <span>

#include "engine/anim/ease.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

enum class TweenStyle { Once, Loop, PingPong };
std::span<const char* const> enumNames(TweenStyle);

class Tween : public Component {
 public:
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  TweenStyle style = TweenStyle::Once;
  bool ignoreTimeScale = false;
  // Where a once-tween starts when it is enabled by the scene: false keeps it still until
  // a play call.
  bool playOnEnable = false;

  void onEnable() override;
  void update() override;
  void playForward();
  void playReverse();
  // Back to the start value without playing.
  void resetToBeginning();
  bool isPlaying() const { return playing_; }
  bool forward() const { return forward_; }
  float progress() const { return static_cast<float>(t_); }
  // Jumps to the end the current direction leads to.
  void finish();

 protected:
  virtual void apply(float factor) = 0;

 private:
  void begin(bool forward);
  double t_ = 0;  // 0..1 along from -> to
  double waited_ = 0;
  bool playing_ = false;
  bool forward_ = true;
};

// Position: a widget's layout offset when it has one, otherwise the local position.
class TweenPosition : public Tween {
 public:
  Vec3 from{};
  Vec3 to{};

 protected:
  void apply(float f) override;
};

class TweenScale : public Tween {
 public:
  Vec3 from{1, 1, 1};
  Vec3 to{1, 1, 1};

 protected:
  void apply(float f) override;
};

// Alpha of the object's CanvasGroup (added if missing).
class TweenAlpha : public Tween {
 public:
  float from = 1;
  float to = 0;

 protected:
  void apply(float f) override;
};

// Moves an object to a local position over time, with one tween per object (a new move
// replaces the last).
void moveTo(Object& o, Vec3 localTarget, float seconds, Ease e);

void registerAnimTypes();

}  // namespace eng
