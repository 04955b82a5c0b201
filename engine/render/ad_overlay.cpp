/*
 * Appends a banner or a full-screen ad to a UI draw list, back to front, since later shapes cover
 * earlier ones. Layout is in 540 x 960 canvas units, and one mapping turns it into screen pixels.
 * The close button and banner rectangles come from their own functions, so other callers get the
 * same areas that are drawn here.
 */
#include "engine/render/ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/render/text_layout.h"
#include "engine/render/ui_builder.h"
#include "engine/render/ui_icons.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

CanvasMapping referenceMapping(int sw, int sh) {
  Canvas reference;  // the default 540 x 960 portrait canvas
  return mapCanvas(reference, sw, sh);
}

void text(UiDrawList& out, const FontAtlas* font, const CanvasMapping& m, const std::string& s, Rect r, float size,
          Color c, bool bold) {
  // Without a ready font the words are dropped, but the shapes around them are still drawn.
  if (!font || !font->ready()) return;
  TextLayoutParams p;
  p.style = bold ? FontStyle::Bold : FontStyle::Regular;
  p.fontSize = size;
  p.boxWidth = r.w;
  TextBlock block;
  layoutText(*font, s, p, block);
  // With y growing upwards this is the top edge of a vertically centred block: r.y 120, r.h 50 and
  // a block 30 high give 160, leaving 10 above and below.
  float top = r.y + (r.h + block.height) * 0.5f;
  for (auto& g : block.glyphs)
    out.glyph(m.toScreen({r.x + g.x0, top + g.y0, g.x1 - g.x0, g.y1 - g.y0}), g.u0, g.v0, g.u1, g.v1, c, 0);
}

}  // namespace

Rect adCloseButtonRect(int sw, int sh) {
  CanvasMapping m = referenceMapping(sw, sh);
  return m.toScreen({540 - 24 - 64, 960 - 24 - 64, 64, 64});
}

Rect adBannerRect(const ads::BannerView& b, int sw, int sh) {
  CanvasMapping m = referenceMapping(sw, sh);
  // A size of zero or less falls back to 320 x 50 dp, which is 480 x 75 units. Only the width is
  // capped: 728 dp would be 1092 units and becomes 540.
  float w = std::min(540.0f, static_cast<float>(b.widthDp > 0 ? b.widthDp : 320) * 1.5f);
  float h = static_cast<float>(b.heightDp > 0 ? b.heightDp : 50) * 1.5f;
  float y = b.position == ads::BannerPosition::Top ? 960 - h : 0;
  return m.toScreen({(540 - w) * 0.5f, y, w, h});
}

void buildAdOverlay(const ads::OverlayView& overlay, const ads::BannerView& banner, const FontAtlas* font, int sw,
                    int sh, bool closePressed, UiDrawList& out) {
  CanvasMapping m = referenceMapping(sw, sh);
  if (banner.shown && !overlay.showing()) {
    Rect r = adBannerRect(banner, sw, sh);
    out.roundBox(r, r, 0, {0.96f, 0.96f, 0.93f, 1});
    Rect badge{r.x + 6 * m.scale, r.y + r.h - 26 * m.scale, 34 * m.scale, 20 * m.scale};
    out.roundBox(badge, badge, 4 * m.scale, {1.0f, 0.76f, 0.03f, 1});
    // text() maps from canvas to screen itself, so the strip is turned back into canvas units
    // first; screen pixels would be mapped twice.
    Rect canvasR{(r.x - m.offsetX) / m.scale, (r.y - m.offsetY) / m.scale, r.w / m.scale, r.h / m.scale};
    text(out, font, m, "Ad", {canvasR.x + 6, canvasR.y + canvasR.h - 26, 34, 20}, 14, {0.1f, 0.1f, 0.1f, 1}, true);
    text(out, font, m, "Your banner ad here", canvasR, 24, {0.2f, 0.24f, 0.3f, 1}, false);
  }
  if (!overlay.showing()) return;
  // The whole screen, bars included: a full-screen ad covers everything.
  Rect all{0, 0, static_cast<float>(sw), static_cast<float>(sh)};
  out.roundBox(all, all, 0, {0.06f, 0.07f, 0.1f, 1});
  const bool video = overlay.kind == ads::OverlayKind::RewardedVideo;
  Rect card = m.toScreen({50, 260, 440, 440});
  out.roundBox(card, card, 28 * m.scale, video ? Color{0.24f, 0.52f, 0.93f, 1} : Color{0.93f, 0.38f, 0.33f, 1});
  drawIcon(out, video ? "icon_play" : "icon_star", m.toScreen({200, 450, 140, 140}), {1, 1, 1, 1}, font);
  text(out, font, m, video ? "Rewarded video" : "Advertisement", {50, 340, 440, 60}, 40, {1, 1, 1, 1}, true);
  text(out, font, m, video ? "Watch to the end for your reward" : "A word from our sponsors", {50, 290, 440, 40}, 22,
       {1, 1, 1, 0.85f}, false);
  // Rounding up shows 5 for 4.2 seconds left, and 0 only once the time has run out.
  int seconds = static_cast<int>(std::ceil(std::max(0.0, overlay.remainingSeconds)));
  text(out, font, m, "Closes in " + std::to_string(seconds), {0, 120, 540, 50}, 28, {1, 1, 1, 0.9f}, false);
  Rect close = adCloseButtonRect(sw, sh);
  out.ellipse(close, close, closePressed ? Color{0.55f, 0.55f, 0.6f, 1} : Color{0.85f, 0.86f, 0.9f, 1});
  Vec2 c{close.x + close.w * 0.5f, close.y + close.h * 0.5f};
  // The cross is sized from the button, already in pixels, so it needs no m.scale: a 64 pixel
  // button gets arms reaching 12.8 from its centre.
  float k = close.w * 0.2f;
  out.capsule({c.x - k, c.y - k}, {c.x + k, c.y + k}, close.w * 0.09f, {0.1f, 0.1f, 0.12f, 1});
  out.capsule({c.x - k, c.y + k}, {c.x + k, c.y - k}, close.w * 0.09f, {0.1f, 0.1f, 0.12f, 1});
}

}  // namespace eng
