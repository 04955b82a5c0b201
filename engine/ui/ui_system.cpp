/*
 * Finds the topmost widget that catches clicks at a screen point and tracks a press until its
 * release. Each active root canvas converts the point to its own units and is walked parent before
 * child; the last hit in the canvas with the highest sortingOrder wins, and hitTest climbs from
 * there to a button. Buttons enter and leave the list as they are enabled and disabled.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"

namespace eng {

void UiSystem::add(Button* b) {
  if (std::find(buttons_.begin(), buttons_.end(), b) == buttons_.end()) buttons_.push_back(b);
}

void UiSystem::remove(Button* b) {
  buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), b), buttons_.end());
  // The release dereferences pressed_, so a button removed while held down must be forgotten here.
  if (pressed_ == b) pressed_ = nullptr;
}

namespace {
// Screen pixels (y up) to canvas units of this canvas.
Vec2 toCanvas(const Canvas& c, Vec2 screen, int sw, int sh) {
  // The canvas is scaled evenly and centred. For a 540 x 960 canvas in a 1080 x 2400 window s is
  // 2, ox 0 and oy 240, so screen (540, 1200) becomes canvas (270, 480).
  float s = c.scaleFor(sw, sh);
  float ox = (static_cast<float>(sw) - c.referenceWidth * s) * 0.5f;
  float oy = (static_cast<float>(sh) - c.referenceHeight * s) * 0.5f;
  return {(screen.x - ox) / s, (screen.y - oy) / s};
}

// The inverse of toCanvas: scale and margins must be computed the same way in both, or coverOf
// would test a different point than the button's centre.
Vec2 toScreen(const Canvas& c, Vec2 canvas, int sw, int sh) {
  float s = c.scaleFor(sw, sh);
  float ox = (static_cast<float>(sw) - c.referenceWidth * s) * 0.5f;
  float oy = (static_cast<float>(sh) - c.referenceHeight * s) * 0.5f;
  return {canvas.x * s + ox, canvas.y * s + oy};
}

// Walks a canvas in drawing order and remembers the last raycast target under the point.
// Past the canvas's edges (a landscape window's margins) only backdrops take clicks, as
// only they are drawn there.
void hitWalk(const Object& o, Vec2 p, bool inCanvas, int sw, int sh, const Object*& topHit) {
  if (!o.activeInHierarchy()) return;
  bool target = false;
  if (auto* img = o.getComponent<Image>()) target = img->raycastTarget;
  // A button catches clicks even without an Image or with its raycastTarget off.
  if (o.getComponent<Button>()) target = true;
  if (target && groupAlpha(o) > 0.01f && (inCanvas ? canvasRect(o) : shownRect(o, sw, sh)).contains(p)) {
    if (inCanvas || canvasOf(o)->isBackdrop(canvasRect(o))) topHit = &o;
  }
  // Children come after their parent, so a hit among them replaces the parent's.
  for (Object* c : o.children()) hitWalk(*c, p, inCanvas, sw, sh, topHit);
}
}  // namespace

// A disabled button ends the climb with nullptr, so its press does not pass to a button further
// up.
Button* UiSystem::hitTest(Vec2 screen, int sw, int sh) const {
  const Object* top = topHitAt(screen, sw, sh);
  // The hit belongs to the nearest button at or above it.
  for (const Object* x = top; x; x = x->parent())
    if (auto* b = x->getComponent<Button>()) return b->isActiveAndEnabled() ? b : nullptr;
  return nullptr;
}

namespace {
Vec2 screenCentre(const Canvas& canvas, const Object& o, int sw, int sh) {
  Rect r = canvasRect(o);
  return toScreen(canvas, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, sw, sh);
}
}  // namespace

bool UiSystem::centreOnScreen(const Button& b, int sw, int sh) const {
  const Canvas* canvas = canvasOf(b.object());
  if (!canvas) return true;
  Rect r = canvasRect(b.object());
  Vec2 mid{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  if (!Rect{0, 0, canvas->referenceWidth, canvas->referenceHeight}.contains(mid)) return false;  // not drawn there
  Vec2 c = toScreen(*canvas, mid, sw, sh);
  return c.x >= 0 && c.y >= 0 && c.x < static_cast<float>(sw) && c.y < static_cast<float>(sh);
}

const Object* UiSystem::coverOf(const Button& b, int sw, int sh) const {
  const Canvas* canvas = canvasOf(b.object());
  if (!canvas) return nullptr;  // not on a canvas: nothing of the UI can lie over it
  if (!centreOnScreen(b, sw, sh)) return &b.object();
  Vec2 centre = screenCentre(*canvas, b.object(), sw, sh);
  const Object* top = topHitAt(centre, sw, sh);
  // A hit on the button's own label climbs to the button and counts as reaching it. If another
  // button comes first, the object hit is returned, not that button.
  for (const Object* x = top; x; x = x->parent())
    if (x->getComponent<Button>()) return x == &b.object() ? nullptr : top;
  return top ? top : &b.object();
}

const Object* UiSystem::topHitAt(Vec2 screen, int sw, int sh) const {
  const Object* topHit = nullptr;
  int topOrder = -1000000;
  for (Object* root : World::get().roots()) {
    auto* canvas = root->getComponent<Canvas>();
    if (!canvas || !root->activeInHierarchy()) continue;
    const Object* hit = nullptr;
    const Vec2 p = toCanvas(*canvas, screen, sw, sh);
    const bool inCanvas = Rect{0, 0, canvas->referenceWidth, canvas->referenceHeight}.contains(p);
    hitWalk(*root, p, inCanvas, sw, sh, hit);
    // Between canvases of equal sortingOrder the later root wins.
    if (hit && canvas->sortingOrder >= topOrder) {
      topHit = hit;
      topOrder = canvas->sortingOrder;
    }
  }
  return topHit;
}

void UiSystem::processEvents(Input& input) {
  // The press is handled before the release, so both arriving in one frame still make a click.
  if (input.getMouseButtonDown(0)) {
    if (pressed_) pressed_->setPressedVisual(false);
    pressed_ = hitTest(input.mousePosition(), input.screenWidth(), input.screenHeight());
    if (pressed_ && !pressed_->interactable) pressed_ = nullptr;
    if (pressed_) pressed_->setPressedVisual(true);
  }
  if (input.getMouseButtonUp(0) && pressed_) {
    Button* b = pressed_;
    // Cleared before click(), whose handlers may disable or destroy the button; b is not touched
    // after that call.
    pressed_ = nullptr;
    b->setPressedVisual(false);
    if (b->interactable && hitTest(input.mousePosition(), input.screenWidth(), input.screenHeight()) == b) b->click();
  }
}

}  // namespace eng
