/*
 * Walks each enabled, active root canvas and appends its widgets to a draw list in painting order.
 * build() sorts the canvases and sets up one Walk with the mapping, clip and culling for each;
 * walk() then passes rect and alpha down the tree, calling addImage() and addText() on the way.
 * Layout stays in canvas units and is mapped to pixels just before drawing.
 */
#include "engine/render/ui_builder.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_icons.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The outline's width in distance-field units: a constant share of the glyph size.
constexpr float kOutlineWidth = 0.2f;

// Rects that only touch count as apart, and `out` is left alone on false. `out` may be the same
// rect as `a`, because it is written last.
bool intersect(const Rect& a, const Rect& b, Rect& out) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

// The space left over is split evenly: a 1920 wide reference at scale 1 on a 2400 pixel screen
// starts at x = 240.
CanvasMapping mapCanvas(const Canvas& c, int sw, int sh) {
  CanvasMapping m;
  m.scale = c.scaleFor(sw, sh);
  m.offsetX = (static_cast<float>(sw) - c.referenceWidth * m.scale) * 0.5f;
  m.offsetY = (static_cast<float>(sh) - c.referenceHeight * m.scale) * 0.5f;
  return m;
}

// `r` stays the whole shape while `drawn` shrinks with fill and clip; the draw list takes both, so
// a cut bar keeps its round end on one side and gets a straight edge on the other. A 200 wide
// image at fill 0.25 draws its left 50 pixels, and a vertical fill rises from the bottom.
void UiBuilder::addImage(UiDrawList& out, const std::string& sprite, const Rect& r, Color c, float fill,
                         int fillMethod, float unitScale, const Rect* clip) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  const auto method = static_cast<FillMethod>(fillMethod);
  Rect drawn = r;
  float radial = 1;
  if (method == FillMethod::Horizontal) drawn.w = r.w * fill;
  if (method == FillMethod::Vertical) drawn.h = r.h * fill;
  if (method == FillMethod::Radial) radial = fill;
  if (drawn.w <= 0 || drawn.h <= 0 || radial <= 0) return;
  if (clip && !intersect(drawn, *clip, drawn)) return;

  if (sprite.empty()) {
    out.roundBox(r, drawn, 0, c, radial);
  } else if (sprite == "rounded") {
    // The corner is 18 canvas units, held to half the shorter side: at scale 2 that is 36 pixels,
    // but 25 on a box 50 high.
    out.roundBox(r, drawn, std::min(18.0f * unitScale, 0.5f * std::min(r.w, r.h)), c, radial);
  } else if (sprite == "bar") {
    out.roundBox(r, drawn, 0.5f * std::min(r.w, r.h), c, radial);
  } else if (sprite == "circle") {
    out.ellipse(r, drawn, c, radial);
  } else if (!drawIcon(out, sprite, r, c, font_) && !drawTile(out, sprite, r, c, font_)) {
    // insert() reports true only the first time, so a sprite drawn every frame is logged once per
    // builder.
    if (unknownSprites_.insert(sprite).second)
      logWarning("Image sprite \"", sprite, "\" is not one the renderer draws; drawing a plain box (sprites: \"\", ",
                 "rounded, circle, bar, an icon_ name or tile:#rrggbb:TEXT)");
    out.roundBox(r, drawn, 0, c, radial);
  }
}

void UiBuilder::addText(UiDrawList& out, const Object& o, const Rect& rect, float alpha, const Walk& w) {
  auto* t = o.getComponent<Text>();
  if (!t || !t->enabled() || t->text.empty() || !font_ || !font_->ready()) return;
  TextLayoutParams p;
  p.style = t->bold ? FontStyle::Bold : FontStyle::Regular;
  p.fontSize = t->fontSize;
  p.align = t->align;
  p.boxWidth = rect.w;
  TextBlock block;
  layoutText(*font_, t->text, p, block);
  if (block.glyphs.empty()) return;
  // Centres the block on the rect's height: a rect from 100 to 160 with a block 40 high gives a
  // top of 150. checkOne() in text_fit.cpp repeats this, so change both together.
  const float top = rect.y + (rect.h + block.height) * 0.5f;
  const Color c = withAlpha(t->color, alpha);
  // The rim is dark: it helps light text over the world and would only smear dark text.
  const float luminance = 0.3f * t->color.r + 0.59f * t->color.g + 0.11f * t->color.b;
  // Judged on the text's own colour, before fading: pure green (0.59) gets a rim, pure red (0.3)
  // does not.
  const float outline = t->outline && luminance > 0.4f ? kOutlineWidth : 0;
  for (const PlacedGlyph& g : block.glyphs) {
    Rect q = w.map.toScreen({rect.x + g.x0, top + g.y0, g.x1 - g.x0, g.y1 - g.y0});
    Rect kept;
    // Also drops glyphs of no width or height, which the divisions below could not take.
    if (!intersect(q, w.clip, kept)) continue;
    // A glyph cut by the canvas's edge keeps the matching part of its atlas cell.
    const float du = (g.u1 - g.u0) / q.w, dv = (g.v1 - g.v0) / q.h;
    out.glyph(kept, g.u0 + (kept.x - q.x) * du, g.v0 + (kept.y - q.y) * dv, g.u0 + (kept.x + kept.w - q.x) * du,
              g.v0 + (kept.y + kept.h - q.y) * dv, c, outline);
  }
}

void UiBuilder::walk(const Object& o, const Rect& parent, float alpha, const Walk& w, UiDrawList& out) {
  if (!o.activeInHierarchy()) return;
  // An object with neither a canvas nor a layout takes its parent's rect unchanged.
  Rect rect = parent;
  if (auto* nested = o.getComponent<Canvas>())
    rect = {0, 0, nested->referenceWidth, nested->referenceHeight};  // as canvasRect() lays it out
  else if (auto* l = o.getComponent<RectLayout>())
    rect = l->rectIn(parent);
  // Groups multiply down the tree, so 0.5 inside 0.5 draws at 0.25. Near zero the whole subtree is
  // skipped.
  if (auto* g = o.getComponent<CanvasGroup>()) alpha *= g->alpha;
  if (alpha <= 0.001f) return;
  // The layer mask counts only in camera mode and hides just this object's own drawing; its
  // children are still walked and tested by their own layers.
  const bool shown = !w.cameraMode || (w.cullingMask & (1 << (o.layer() & 31))) != 0;
  if (shown) {
    if (auto* img = o.getComponent<Image>(); img && img->enabled()) {
      Color c = withAlpha(img->color, alpha);
      if (auto* b = o.getComponent<Button>()) {
        if (!b->interactable) c = mul(c, b->disabledTint);
        else if (b->pressedVisual()) c = mul(c, b->pressedTint);
      }
      // A backdrop is stretched over the whole screen without a clip, so it also covers the bars
      // beside the fitted canvas. The canvas's own object is left out of this.
      if (&o != &w.canvas->object() && w.canvas->isBackdrop(rect))
        addImage(out, img->sprite, w.map.toScreen(w.screen), c, img->fillAmount, static_cast<int>(img->fillMethod),
                 w.map.scale);
      else
        addImage(out, img->sprite, w.map.toScreen(rect), c, img->fillAmount, static_cast<int>(img->fillMethod),
                 w.map.scale, &w.clip);
    } else if (auto* s = o.getComponent<Slider>(); s && o.children().empty()) {
      // A slider with no parts of its own gets a plain track, fill and knob.
      Rect r = w.map.toScreen(rect);
      float k = s->normalized();
      Rect track{r.x, r.y + r.h * 0.35f, r.w, r.h * 0.3f};
      out.roundBox(track, track, track.h * 0.5f, withAlpha({0.2f, 0.22f, 0.26f, 0.9f}, alpha));
      // The whole track is passed as the shape, so the fill keeps the track's round left end at
      // every value.
      out.roundBox(track, {track.x, track.y, track.w * k, track.h}, track.h * 0.5f, withAlpha({1, 0.8f, 0.2f, 1}, alpha));
      float d = r.h * 0.9f;
      Rect knob{r.x + r.w * k - d * 0.5f, r.y + (r.h - d) * 0.5f, d, d};
      out.ellipse(knob, knob, withAlpha({1, 1, 1, 1}, alpha));
    }
    // Text follows the image, so it lies on top of its own widget and beneath the children.
    addText(out, o, rect, alpha, w);
  }
  for (const Object* c : o.children()) walk(*c, rect, alpha, w, out);
}

// Appends to `out` without clearing it. The font pointer is kept after the call, and a direct
// addImage() uses it for icons and tiles.
void UiBuilder::build(World& world, const FontAtlas* font, int sw, int sh, UiDrawList& out) {
  font_ = font;
  std::vector<std::pair<int, const Object*>> canvases;
  for (const Object* root : world.roots()) {
    auto* c = root->getComponent<Canvas>();
    if (c && c->enabled() && root->activeInHierarchy()) canvases.push_back({c->sortingOrder, root});
  }
  // Stable, so canvases with equal sortingOrder keep their hierarchy order.
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
  Camera* cam = world.service<RenderSettings>().mainCamera();
  for (auto& [order, root] : canvases) {
    auto* canvas = root->getComponent<Canvas>();
    Walk w;
    w.map = mapCanvas(*canvas, sw, sh);
    w.canvas = canvas;
    w.screen = canvas->screenRect(sw, sh);
    w.clip = w.map.toScreen({0, 0, canvas->referenceWidth, canvas->referenceHeight});
    // With no main camera, a camera canvas is drawn like an overlay, with every layer shown.
    w.cameraMode = canvas->renderMode == RenderMode::ScreenSpaceCamera && cam;
    w.cullingMask = cam ? cam->cullingMask : -1;
    walk(*root, {0, 0, canvas->referenceWidth, canvas->referenceHeight}, 1.0f, w, out);
  }
}

}  // namespace eng
