/*
 * Computes where widgets lie, how a canvas fits the window and what a button click calls. Rects
 * are not stored: canvasRect climbs from an object to its canvas and applies each RectLayout on
 * the way back down, so a changed anchor or offset counts at the next query. Buttons register with
 * the UiSystem while enabled, and click() resolves each binding's target, component and method at
 * the moment of the click.
 */
#include "engine/ui/widgets.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
const char* const kRenderModes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera"};
const char* const kAligns[] = {"Left", "Center", "Right"};
const char* const kFills[] = {"None", "Horizontal", "Vertical", "Radial"};
}  // namespace

std::span<const char* const> enumNames(RenderMode) { return kRenderModes; }
std::span<const char* const> enumNames(TextAlign) { return kAligns; }
std::span<const char* const> enumNames(FillMethod) { return kFills; }

// The smaller ratio makes the whole reference area fit. A 540 x 960 canvas in a 1920 x 1080 window
// gets min(3.56, 1.125) = 1.125, which leaves margins left and right. A reference size of zero or
// less gives 1 instead of a division by zero.
float Canvas::scaleFor(int screenW, int screenH) const {
  if (referenceWidth <= 0 || referenceHeight <= 0) return 1;
  return std::min(static_cast<float>(screenW) / referenceWidth, static_cast<float>(screenH) / referenceHeight);
}

Rect Canvas::screenRect(int screenW, int screenH) const {
  float s = scaleFor(screenW, screenH);
  // A window with no width or height gives scale 0, which must not be divided by.
  if (s <= 0) return {0, 0, referenceWidth, referenceHeight};
  float w = static_cast<float>(screenW) / s, h = static_cast<float>(screenH) / s;
  return {(referenceWidth - w) * 0.5f, (referenceHeight - h) * 0.5f, w, h};
}

// Each of the four edges must reach the canvas's own edge or lie beyond it, within the slack.
bool Canvas::isBackdrop(const Rect& r) const {
  constexpr float kSlack = 0.5f;  // canvas units: layouts of whole-canvas widgets sum to floats
  return r.x <= kSlack && r.y <= kSlack && r.x + r.w >= referenceWidth - kSlack && r.y + r.h >= referenceHeight - kSlack;
}

Rect RectLayout::rectIn(const Rect& p) const {
  float ax0 = p.x + p.w * anchorMin.x, ay0 = p.y + p.h * anchorMin.y;
  float ax1 = p.x + p.w * anchorMax.x, ay1 = p.y + p.h * anchorMax.y;
  // The size is added to the span between the anchors: it is the full width where they meet, and a
  // difference from the span where they are apart. In a 540-wide parent, anchors 0 and 1 with
  // size.x -20 give 520.
  float w = (ax1 - ax0) + size.x;
  float h = (ay1 - ay0) + size.y;
  // The pivot sits at the anchor centre plus the offset.
  float px = (ax0 + ax1) * 0.5f + offset.x;
  float py = (ay0 + ay1) * 0.5f + offset.y;
  // The pivot is a fraction of the rect: at pivot.x 0 the left edge sits on px, at 1 the right
  // edge.
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Canvas* canvasOf(const Object& o) { return o.getComponentInParent<Canvas>(); }

Rect canvasRect(const Object& o) {
  // Collect the chain up to the canvas, then lay out downwards.
  std::vector<const Object*> chain;
  const Object* x = &o;
  Canvas* canvas = nullptr;
  for (; x; x = x->parent()) {
    chain.push_back(x);
    // The nearest canvas ends the climb, so nothing above it affects the result.
    if ((canvas = x->getComponent<Canvas>())) break;
  }
  Rect r{0, 0, canvas ? canvas->referenceWidth : 540.0f, canvas ? canvas->referenceHeight : 960.0f};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // The canvas's own rect is always its reference size, even if the object has a RectLayout too.
    // Other objects without a RectLayout pass their parent's rect on unchanged.
    if ((*it)->getComponent<Canvas>()) continue;
    if (auto* l = (*it)->getComponent<RectLayout>()) r = l->rectIn(r);
  }
  return r;
}

Rect shownRect(const Object& o, int screenW, int screenH) {
  Rect r = canvasRect(o);
  const Canvas* c = canvasOf(o);
  // The canvas object's rect equals the reference area and would pass as a backdrop, so it is
  // excluded by name of object rather than by size.
  if (!c || &c->object() == &o || !c->isBackdrop(r)) return r;
  Rect s = c->screenRect(screenW, screenH);
  // The union: a backdrop larger than the screen keeps its size.
  float x0 = std::min(r.x, s.x), y0 = std::min(r.y, s.y);
  float x1 = std::max(r.x + r.w, s.x + s.w), y1 = std::max(r.y + r.h, s.y + s.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Nested groups multiply: 0.5 inside 0.5 gives 0.25. The climb goes on to the root, past any
// canvas.
float groupAlpha(const Object& o) {
  float a = 1;
  for (const Object* x = &o; x; x = x->parent())
    if (auto* g = x->getComponent<CanvasGroup>()) a *= g->alpha;
  return a;
}

void ButtonBinding::describe(RecordFields<ButtonBinding>& f) {
  f.field("target", &ButtonBinding::target)
      .field("component", &ButtonBinding::component)
      .field("method", &ButtonBinding::method)
      .field("arg", &ButtonBinding::arg);
}

void Button::onEnable() { World::get().service<UiSystem>().add(this); }
void Button::onDisable() {
  // UiSystem::remove forgets its pointer without calling setPressedVisual, so the button clears
  // its own state.
  pressed_ = false;
  World::get().service<UiSystem>().remove(this);
}

// A null arg matches any binding of the method. Otherwise kind and values must agree, or the texts
// must, except that an arg of kind None matches only exactly.
bool Button::bindsHandler(const std::string& method, const MethodArg* arg) const {
  for (auto& b : onClick) {
    if (b.method != method) continue;
    if (!arg) return true;
    if (b.arg.kind == arg->kind && b.arg.i == arg->i && b.arg.s == arg->s) return true;
    // "press X(1)" names an int the same way whether the file wrote 1 or "1".
    if (b.arg.text() == arg->text() && arg->kind != ArgKind::None) return true;
  }
  return false;
}

void Button::click() {
  // Copy: a handler may deactivate or destroy this button.
  std::vector<ButtonBinding> bindings = onClick;
  for (auto& b : bindings) {
    // Resolved just before its own call, since the handler of an earlier binding may have
    // destroyed it.
    Object* target = b.target.get();
    if (!target) {
      logWarning("button \"", object().path(), "\": the target of \"", b.method, "\" no longer exists; skipped");
      continue;
    }
    Component* comp = nullptr;
    // The first match in component order is used. A named component matches by its own type name
    // or as a type derived from it; with no name, the first component that has the method is
    // taken.
    for (auto& c : target->components()) {
      const TypeInfo* t = c->typeInfo();
      if (!t) continue;
      if (!b.component.empty()) {
        if (t->name == b.component || (Registry::get().find(b.component) && t->isA(Registry::get().find(b.component)))) {
          comp = c.get();
          break;
        }
      } else if (t->findMethod(b.method)) {
        comp = c.get();
        break;
      }
    }
    if (!comp) {
      logError("button \"", object().path(), "\": no component on \"", target->path(), "\" has the handler \"",
               b.method, "\"");
      continue;
    }
    // A string that does not parse as an int is passed on as it is.
    MethodArg arg = b.arg;
    // A handler that takes an int accepts a bound numeric string ("1").
    if (const MethodInfo* m = comp->typeInfo()->findMethod(b.method))
      if (m->arg == ArgKind::Int && arg.kind == ArgKind::String)
        if (auto v = parseInt(arg.s)) arg = MethodArg::ofInt(*v);
    callMethod(*comp, b.method, arg);
  }
}

void Slider::setValue(float v) {
  // std::clamp needs minValue to be no greater than maxValue. With a range of 0 to 10, 12 is
  // stored as 10, and the fill is set from the stored value.
  value = std::clamp(v, minValue, maxValue);
  if (Object* f = fillRect.get())
    if (auto* img = f->getComponent<Image>()) img->setFill(normalized());
}

// A binding's component is looked up by these type names, so renaming one breaks the bindings that
// use it.
void registerUiTypes() {
  auto& r = Registry::get();
  r.add<Canvas>("Canvas")
      .field("renderMode", &Canvas::renderMode)
      .field("referenceWidth", &Canvas::referenceWidth)
      .field("referenceHeight", &Canvas::referenceHeight)
      .field("sortingOrder", &Canvas::sortingOrder);
  r.add<RectLayout>("RectLayout")
      .field("anchorMin", &RectLayout::anchorMin)
      .field("anchorMax", &RectLayout::anchorMax)
      .field("pivot", &RectLayout::pivot)
      .field("offset", &RectLayout::offset)
      .field("size", &RectLayout::size);
  r.add<Text>("Text")
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("align", &Text::align)
      .field("bold", &Text::bold)
      .field("outline", &Text::outline);
  r.add<Image>("Image")
      .field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount)
      .field("fillMethod", &Image::fillMethod)
      .field("raycastTarget", &Image::raycastTarget);
  r.add<CanvasGroup>("CanvasGroup").field("alpha", &CanvasGroup::alpha);
  r.add<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("pressedTint", &Button::pressedTint)
      .field("disabledTint", &Button::disabledTint);
  r.add<Slider>("Slider")
      .field("value", &Slider::value)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("fillRect", &Slider::fillRect);
}

}  // namespace eng
