/*
 * Runs a position t_ between 0 and 1, passes it through the ease curve and hands the result to the
 * subclass's apply, which blends from and to. The play calls set the direction and restart the
 * delay, then update does the stepping and handles reaching an end according to the style. moveTo
 * builds on this by reusing or adding a TweenPosition. The reflection fields for these types and
 * for Animation are registered here too.
 */
#include "engine/anim/tween.h"

#include "engine/anim/animation.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {
const char* const kStyles[] = {"Once", "Loop", "PingPong"};
}
std::span<const char* const> enumNames(TweenStyle) { return kStyles; }

void Tween::onEnable() {
  if (playOnEnable) begin(true);
}

void Tween::begin(bool fwd) {
  // t_ is left alone, so turning round midway continues from there: playReverse at 0.6 heads back
  // from 0.6.
  forward_ = fwd;
  playing_ = true;
  waited_ = 0;
}

void Tween::playForward() {
  if (!enabled()) setEnabled(true);
  begin(true);
}

void Tween::playReverse() {
  // Enabling comes first because onEnable may begin a forward run; the begin below then has the
  // last word on direction.
  if (!enabled()) setEnabled(true);
  begin(false);
}

void Tween::resetToBeginning() {
  t_ = 0;
  playing_ = false;
  // The eng:: prefix is needed because the member named ease hides the function.
  apply(static_cast<float>(eng::ease(ease, 0)));
}

void Tween::finish() {
  t_ = forward_ ? 1 : 0;
  playing_ = false;
  apply(static_cast<float>(eng::ease(ease, t_)));
}

void Tween::update() {
  if (!playing_) return;
  const Time& time = World::get().time();
  double dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
  // The frame that completes the wait does not move the tween. With a delay of 0.1 and frames of
  // 0.06, two frames wait and the third moves.
  if (waited_ < delay) {
    waited_ += dt;
    return;
  }
  // A zero or negative duration covers the whole way in one step and avoids dividing by zero.
  double step = duration > 0 ? dt / duration : 1.0;
  t_ += forward_ ? step : -step;
  if (t_ >= 1 || t_ <= 0) {
    switch (style) {
      case TweenStyle::Once:
        t_ = t_ >= 1 ? 1 : 0;
        playing_ = false;
        break;
      case TweenStyle::Loop:
        // Carries the overshoot into the next round: forward, 1.2 becomes 0.2; in reverse, -0.2
        // becomes 0.8.
        t_ = forward_ ? t_ - 1 : t_ + 1;
        break;
      case TweenStyle::PingPong:
        // Reflects the overshoot off the end that was crossed: 1.2 becomes 0.8 and -0.2 becomes
        // 0.2.
        t_ = t_ >= 1 ? 2 - t_ : -t_;
        forward_ = !forward_;
        break;
    }
  }
  apply(static_cast<float>(eng::ease(ease, t_)));
}

void TweenPosition::apply(float f) {
  Vec3 p = from + (to - from) * f;
  if (auto* l = object().getComponent<RectLayout>())
    l->offset = {p.x, p.y};
  else
    transform().setLocalPosition(p);
}

void TweenScale::apply(float f) { transform().setLocalScale(from + (to - from) * f); }

void TweenAlpha::apply(float f) {
  auto* g = object().getComponent<CanvasGroup>();
  if (!g) g = object().addComponent<CanvasGroup>();
  g->alpha = from + (to - from) * f;
}

void moveTo(Object& o, Vec3 localTarget, float seconds, Ease e) {
  auto* tw = o.getComponent<TweenPosition>();
  if (!tw) tw = o.addComponent<TweenPosition>();
  auto* l = o.getComponent<RectLayout>();
  // Read from the same place TweenPosition::apply writes to, so the move starts where the object
  // now is.
  tw->from = l ? Vec3{l->offset.x, l->offset.y, 0} : o.transform().localPosition();
  tw->to = localTarget;
  tw->duration = seconds;
  tw->ease = e;
  tw->style = TweenStyle::Once;
  // A reused tween may still hold t_ = 1 from its last move; without this reset the new move would
  // end on its first update.
  tw->resetToBeginning();
  tw->playForward();
}

void AnimationClipInfo::describe(RecordFields<AnimationClipInfo>& f) {
  f.field("name", &AnimationClipInfo::name).field("length", &AnimationClipInfo::length).field("loop", &AnimationClipInfo::loop);
}

// A template because each builder is typed on its own subclass, while the fields belong to the
// shared base.
template <class T>
static void tweenFields(TypeBuilder<T>& b) {
  b.field("duration", &Tween::duration)
      .field("delay", &Tween::delay)
      .field("ease", &Tween::ease)
      .field("style", &Tween::style)
      .field("ignoreTimeScale", &Tween::ignoreTimeScale)
      .field("playOnEnable", &Tween::playOnEnable);
}

void registerAnimTypes() {
  auto& r = Registry::get();
  auto p = r.add<TweenPosition>("TweenPosition");
  tweenFields(p);
  p.field("from", &TweenPosition::from).field("to", &TweenPosition::to);
  auto s = r.add<TweenScale>("TweenScale");
  tweenFields(s);
  s.field("from", &TweenScale::from).field("to", &TweenScale::to);
  auto a = r.add<TweenAlpha>("TweenAlpha");
  tweenFields(a);
  a.field("from", &TweenAlpha::from).field("to", &TweenAlpha::to);
  r.add<Animation>("Animation")
      .field("clips", &Animation::clips)
      .field("playAutomatically", &Animation::playAutomatically)
      .field("speed", &Animation::speed);
}

}  // namespace eng
