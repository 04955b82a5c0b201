#include "engine/render/text_fit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/object.h"
#include "engine/render/text_layout.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

// The widget a text is drawn on: the nearest object at or above it with an image, short of
// a backdrop (which reaches the screen's edges and has no edge to touch).
const Object* drawnOn(const Object& text) {
  for (const Object* o = &text; o; o = o->parent()) {
    if (o->getComponent<Canvas>()) return nullptr;
    if (!o->getComponent<Image>()) continue;
    const Canvas* c = canvasOf(*o);
    if (c && c->isBackdrop(canvasRect(*o))) return nullptr;
    return o;
  }
  return nullptr;
}

std::string sides(const Rect& ink, const Rect& box, float margin) {
  std::string s;
  auto add = [&](bool bad, const char* side) {
    if (!bad) return;
    if (!s.empty()) s += ", ";
    s += side;
  };
  add(ink.x < box.x + margin, "left");
  add(ink.x + ink.w > box.x + box.w - margin, "right");
  add(ink.y < box.y + margin, "bottom");
  add(ink.y + ink.h > box.y + box.h - margin, "top");
  return s;
}

void checkOne(const FontAtlas& font, const Object& o, const Text& t, float margin, TextFitReport& out) {
  if (t.text.empty()) return;
  ++out.checked;
  const Rect rect = canvasRect(o);
  TextLayoutParams p;
  p.style = t.bold ? FontStyle::Bold : FontStyle::Regular;
  p.fontSize = t.fontSize;
  p.align = t.align;
  p.boxWidth = rect.w;
  TextBlock block;
  layoutText(font, t.text, p, block);
  if (block.glyphs.empty()) return;
  // Placed as the renderer places it: the block centred on the rect's height.
  const float top = rect.y + (rect.h + block.height) * 0.5f;
  const float border = FontAtlas::spreadEm() * t.fontSize;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const PlacedGlyph& g : block.glyphs) {
    x0 = std::min(x0, rect.x + g.x0 + border);
    x1 = std::max(x1, rect.x + g.x1 - border);
    y0 = std::min(y0, top + g.y0 + border);
    y1 = std::max(y1, top + g.y1 - border);
  }
  const Rect ink{x0, y0, x1 - x0, y1 - y0};
  // A wrapped text whose last line is one word alone reads as a layout slip ("unicorn / run").
  if (block.lines > 1) {
    const size_t lastSpace = t.text.find_last_of(" \n");
    if (lastSpace != std::string::npos && t.text[lastSpace] == ' ') {
      TextBlock word;
      layoutText(font, std::string_view(t.text).substr(lastSpace + 1), p, word);
      float lowest = 1e9f;
      for (const PlacedGlyph& g : block.glyphs) lowest = std::min(lowest, g.y0);
      size_t onLastLine = 0;
      for (const PlacedGlyph& g : block.glyphs)
        if (g.y0 < lowest + t.fontSize * 0.5f) ++onLastLine;
      if (onLastLine == word.glyphs.size())
        out.faults.push_back({o.path(), t.text, "wraps to leave \"" + t.text.substr(lastSpace + 1) + "\" alone on its last line"});
    }
  }
  constexpr float kRounding = 2;  // canvas units: a glyph's bearing may reach a hair past its box
  if (std::string s = sides(ink, rect, -kRounding); !s.empty())
    out.faults.push_back({o.path(), t.text, "overflows its own box at the " + s});
  if (const Object* on = drawnOn(o)) {
    const Rect box = canvasRect(*on);
    // A caption wholly beside its widget is not on it; one that reaches onto it must sit well inside.
    const bool apart = ink.x >= box.x + box.w || ink.x + ink.w <= box.x || ink.y >= box.y + box.h || ink.y + ink.h <= box.y;
    if (std::string s = apart ? "" : sides(ink, box, margin); !s.empty()) {
      std::ostringstream m;
      m << "comes within " << margin << " of the " << s << " edge of " << on->path();
      out.faults.push_back({o.path(), t.text, m.str()});
    }
  }
}

void walk(const FontAtlas& font, const Object& o, float margin, TextFitReport& out) {
  if (auto* t = o.getComponent<Text>(); t && t->enabled()) checkOne(font, o, *t, margin, out);
  for (const Object* c : o.children()) walk(font, *c, margin, out);
}

}  // namespace

void checkTextFit(const FontAtlas& font, const Object& root, float marginUnits, TextFitReport& out) {
  if (!font.ready()) return;
  walk(font, root, marginUnits, out);
}

}  // namespace eng
