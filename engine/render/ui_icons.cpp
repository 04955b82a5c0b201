/*
 * Turns an icon name or a tile string into quads appended to a UiDrawList. drawIcon finds the name
 * in a static table of small drawing functions and hands the match a Canvas100, which maps design
 * units to the target square, multiplies colours by the tint and forwards to the list's shape
 * calls. drawTile parses its string itself and works directly in target pixels. Shapes are
 * appended in drawing order, so the order of calls inside an icon decides what covers what.
 */
#include "engine/render/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/render/text_layout.h"

namespace eng {

namespace {

// Maps the icon's 100 x 100 design box into the target square.
struct Canvas100 {
  // Borrowed, like the font pointer: a canvas lives only for the one drawIcon call that makes it.
  UiDrawList& out;
  Vec2 origin;
  // Target pixels per design unit: a 50 pixel square gives 0.5, so a stroke 12 units thick comes
  // out 6 pixels wide.
  float unit;
  Color tint;
  const FontAtlas* font;

  Vec2 at(float x, float y) const { return {origin.x + x * unit, origin.y + y * unit}; }
  Color col(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
  // Takes two opposite corners, lower left first, and returns origin plus size; swapped corners
  // would give a negative width or height.
  Rect box(float x0, float y0, float x1, float y1) const {
    return {origin.x + x0 * unit, origin.y + y0 * unit, (x1 - x0) * unit, (y1 - y0) * unit};
  }
  void rbox(float x0, float y0, float x1, float y1, float r, Color c) const {
    Rect b = box(x0, y0, x1, y1);
    out.roundBox(b, b, r * unit, col(c));
  }
  void ellipse(float x0, float y0, float x1, float y1, Color c) const {
    Rect b = box(x0, y0, x1, y1);
    out.ellipse(b, b, col(c));
  }
  // Only the lengths are scaled. start and sweep are turns, clockwise from the top, and pass
  // through unchanged.
  void arc(float cx, float cy, float r, float th, float start, float sweep, Color c) const {
    out.arc(at(cx, cy), r * unit, th * unit, start, sweep, col(c));
  }
  void tri(float ax, float ay, float bx, float by, float cx, float cy, Color c) const {
    out.triangle(at(ax, ay), at(bx, by), at(cx, cy), col(c));
  }
  void line(float ax, float ay, float bx, float by, float th, Color c) const {
    out.capsule(at(ax, ay), at(bx, by), th * unit, col(c));
  }
  void star(float cx, float cy, float r, float inner, Color c) const { out.star(at(cx, cy), r * unit, inner, col(c)); }
  void text(const char* s, float cx, float cy, float size, Color c) const {
    // Without a usable font the lettering is left out, while the icon's other shapes are still
    // drawn and drawIcon still returns true.
    if (!font || !font->ready()) return;
    TextLayoutParams p;
    p.style = FontStyle::Bold;
    p.fontSize = size * unit;
    p.align = TextAlign::Center;
    TextBlock block;
    layoutText(*font, s, p, block);
    Vec2 centre = at(cx, cy);
    // Glyph offsets are added to the block's top edge, and y points up, so the top sits half the
    // block height above the wanted centre.
    float top = centre.y + block.height * 0.5f;
    for (auto& g : block.glyphs)
      out.glyph({centre.x + g.x0, top + g.y0, g.x1 - g.x0, g.y1 - g.y0}, g.u0, g.v0, g.u1, g.v1, col(c), 0);
  }
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShade{0.62f, 0.66f, 0.72f, 1};
constexpr Color kGold{1.0f, 0.80f, 0.22f, 1};
constexpr Color kGoldDeep{0.93f, 0.63f, 0.08f, 1};
constexpr Color kGoldLight{1.0f, 0.91f, 0.55f, 1};
constexpr Color kRed{0.90f, 0.22f, 0.21f, 1};
constexpr Color kSteel{0.80f, 0.85f, 0.88f, 1};
constexpr Color kOrange{1.0f, 0.60f, 0.0f, 1};
constexpr Color kPink{0.96f, 0.56f, 0.69f, 1};
constexpr Color kDark{0.22f, 0.28f, 0.31f, 1};

void speaker(const Canvas100& c) {
  // The box runs to x = 32, past the cone's narrow side at 28, so its rounded right corners are
  // hidden. The cone is a trapezium split into two triangles along the diagonal from (28, 38) to
  // (52, 84).
  c.rbox(14, 38, 32, 62, 3, kWhite);
  c.tri(28, 38, 52, 16, 52, 84, kWhite);
  c.tri(28, 38, 52, 84, 28, 62, kWhite);
}

using IconFn = std::function<void(const Canvas100&)>;

struct IconDef {
  const char* name;
  IconFn draw;
};

// Built on the first call and shared from then on. The names must be unique, since drawIcon stops
// at the first match, and iconNames reports them in this order.
const std::vector<IconDef>& icons() {
  static const std::vector<IconDef> list = {
      {"icon_pause",
       [](const Canvas100& c) {
         c.rbox(26, 18, 43, 82, 4, kWhite);
         c.rbox(57, 18, 74, 82, 4, kWhite);
       }},
      {"icon_play", [](const Canvas100& c) { c.tri(30, 16, 30, 84, 82, 50, kWhite); }},
      {"icon_home",
       [](const Canvas100& c) {
         c.rbox(64, 60, 74, 84, 2, kWhite);
         c.tri(10, 50, 90, 50, 50, 88, kWhite);
         c.rbox(22, 14, 78, 54, 3, kWhite);
         c.rbox(42, 14, 58, 38, 2, kShade);
       }},
      {"icon_restart",
       [](const Canvas100& c) {
         const float start = 0.10f, sweep = 0.78f, r = 28;
         c.arc(50, 50, r, 12, start, sweep, kWhite);
         // The arc ends at 0.10 + 0.78 = 0.88 of a turn. Angles run clockwise from the top, hence
         // sin for x and cos for y, which puts the end p near (31, 70), at the upper left.
         float a = 2 * kPi * (start + sweep);
         Vec2 p{50 + r * std::sin(a), 50 + r * std::cos(a)};
         Vec2 dir{std::cos(a), -std::sin(a)};  // clockwise travel
         Vec2 n{std::sin(a), std::cos(a)};
         // The arrow head's base lies across the ring, 15 units to each side of p, which is wider
         // than the 12 unit stroke. Its tip is 18 units further along the direction of travel.
         c.tri(p.x + n.x * 15, p.y + n.y * 15, p.x - n.x * 15, p.y - n.y * 15, p.x + dir.x * 18, p.y + dir.y * 18,
               kWhite);
       }},
      {"icon_coin",
       [](const Canvas100& c) {
         // Painted from the largest disc to the smallest; in another order the big disc would hide
         // the rest.
         c.ellipse(8, 8, 92, 92, kGoldDeep);
         c.ellipse(14, 14, 86, 86, kGold);
         c.ellipse(24, 24, 76, 76, kGoldDeep);
         c.rbox(44, 32, 56, 68, 5, kGoldLight);
       }},
      {"icon_magnet",
       [](const Canvas100& c) {
         // From a quarter turn over half a turn is the lower half of the ring. Radius 20 with
         // thickness 22 spans 9 to 31 units from x = 50, which meets the legs at 19..41 and 59..81
         // exactly.
         c.arc(50, 52, 20, 22, 0.25f, 0.5f, kRed);
         c.rbox(19, 52, 41, 74, 0, kRed);
         c.rbox(59, 52, 81, 74, 0, kRed);
         c.rbox(19, 74, 41, 88, 2, kSteel);
         c.rbox(59, 74, 81, 88, 2, kSteel);
       }},
      {"icon_jetpack",
       [](const Canvas100& c) {
         c.tri(26, 30, 42, 30, 34, 6, kOrange);
         c.tri(58, 30, 74, 30, 66, 6, kOrange);
         c.rbox(20, 28, 46, 84, 11, kSteel);
         c.rbox(54, 28, 80, 84, 11, kSteel);
         c.rbox(40, 52, 60, 68, 3, kDark);
       }},
      {"icon_2x",
       [](const Canvas100& c) {
         c.rbox(6, 20, 94, 80, 16, Color{1.0f, 0.44f, 0.26f, 1});
         c.text("2x", 50, 50, 46, kWhite);
       }},
      {"icon_unicorn",
       [](const Canvas100& c) {
         // The pink strokes go first so that the white shapes overlap them.
         c.line(30, 62, 16, 30, 13, kPink);
         c.line(40, 68, 26, 44, 11, kPink);
         c.rbox(22, 8, 50, 40, 10, kWhite);
         c.ellipse(22, 20, 66, 64, kWhite);
         c.ellipse(46, 18, 88, 46, kWhite);
         c.tri(32, 56, 44, 60, 35, 78, kWhite);
         c.tri(44, 58, 55, 62, 66, 93, kGold);
         c.ellipse(52, 40, 59, 48, kDark);
         c.ellipse(78, 24, 83, 29, kShade);
       }},
      {"icon_sound_on",
       [](const Canvas100& c) {
         speaker(c);
         // Starting at 0.15 and sweeping 0.2 centres both arcs on 0.25 of a turn, which points
         // right, away from the speaker.
         c.arc(54, 50, 14, 7, 0.15f, 0.2f, kWhite);
         c.arc(54, 50, 28, 7, 0.15f, 0.2f, kWhite);
       }},
      {"icon_sound_off",
       [](const Canvas100& c) {
         speaker(c);
         c.line(64, 36, 86, 64, 8, kWhite);
         c.line(64, 64, 86, 36, 8, kWhite);
       }},
      {"icon_star", [](const Canvas100& c) { c.star(50, 48, 44, 0.45f, kGold); }},
      {"icon_store",
       [](const Canvas100& c) {
         // The sweep passes the top of the circle (0.75 to 1.25 turns), giving the upper half. Its
         // ends at y = 64 disappear under the box, whose top is at 66.
         c.arc(50, 64, 16, 7, 0.75f, 0.5f, kWhite);
         c.rbox(18, 12, 82, 66, 7, kWhite);
         c.ellipse(33, 50, 41, 58, kShade);
         c.ellipse(59, 50, 67, 58, kShade);
       }},
      {"icon_back",
       [](const Canvas100& c) {
         c.tri(12, 50, 44, 80, 44, 20, kWhite);
         c.rbox(38, 40, 88, 60, 4, kWhite);
       }},
      // Swipe hints: a broad arrow head on a shaft.
      {"icon_arrow_up",
       [](const Canvas100& c) {
         c.tri(14, 52, 86, 52, 50, 92, kWhite);
         // The shaft reaches y = 56, beyond the head's base at 52, so the two overlap without a
         // gap. The down arrow is the same figure mirrored about y = 50.
         c.rbox(38, 8, 62, 56, 5, kWhite);
       }},
      {"icon_arrow_down",
       [](const Canvas100& c) {
         c.tri(14, 48, 86, 48, 50, 8, kWhite);
         c.rbox(38, 44, 62, 92, 5, kWhite);
       }},
      {"icon_arrow_left_right",
       [](const Canvas100& c) {
         c.tri(4, 50, 32, 76, 32, 24, kWhite);
         c.tri(96, 50, 68, 76, 68, 24, kWhite);
         c.rbox(28, 41, 72, 59, 4, kWhite);
       }},
      {"icon_tick",
       [](const Canvas100& c) {
         c.line(18, 52, 40, 28, 14, kWhite);
         // Starts where the first stroke ends, so the round caps of the two capsules form the
         // corner.
         c.line(40, 28, 84, 76, 14, kWhite);
       }},
      {"icon_lock",
       [](const Canvas100& c) {
         c.arc(50, 64, 16, 8, 0.75f, 0.5f, kSteel);
         // These uprights carry the half ring's ends at x = 34 and 66 down to y = 56, below the
         // top of the body at 60.
         c.line(34, 56, 34, 64, 8, kSteel);
         c.line(66, 56, 66, 64, 8, kSteel);
         c.rbox(22, 10, 78, 60, 8, kGold);
         c.ellipse(44, 30, 56, 42, kDark);
         c.rbox(47, 20, 53, 34, 2, kDark);
       }},
  };
  return list;
}

}  // namespace

bool drawIcon(UiDrawList& out, std::string_view name, const Rect& rect, Color tint, const FontAtlas* font) {
  for (const IconDef& d : icons()) {
    if (name != d.name) continue;
    float side = std::min(rect.w, rect.h);
    // Centres the square on the longer axis: a 200 x 100 rect gives side 100, an origin shifted
    // right by 50 and a unit of 1.
    Canvas100 c{out, {rect.x + (rect.w - side) * 0.5f, rect.y + (rect.h - side) * 0.5f}, side / 100.0f, tint, font};
    d.draw(c);
    return true;
  }
  return false;
}

bool drawTile(UiDrawList& out, std::string_view sprite, const Rect& rect, Color tint, const FontAtlas* font) {
  constexpr std::string_view kPrefix = "tile:";
  if (sprite.substr(0, kPrefix.size()) != kPrefix) return false;
  std::string_view rest = sprite.substr(kPrefix.size());
  unsigned r = 0, g = 0, b = 0;
  int n = 0;
  // sscanf needs a terminated string, which a view need not be; copying just seven characters also
  // keeps the scan from running on into the label.
  std::string colour(rest.substr(0, 7));
  // Nine characters are the colour, the colon and at least one letter, so an empty label is
  // refused; this test must come before rest[7] is read. %n is not counted in sscanf's result, and
  // n must be 7 so that a short last pair such as "#ff880z" (n = 6) fails.
  if (rest.size() < 9 || rest[7] != ':' || std::sscanf(colour.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &n) != 3 || n != 7)
    return false;
  std::string label(rest.substr(8));
  Color face{r / 255.0f * tint.r, g / 255.0f * tint.g, b / 255.0f * tint.b, tint.a};
  Color rim{face.r * 0.62f, face.g * 0.62f, face.b * 0.62f, face.a};
  float side = std::min(rect.w, rect.h);
  float radius = side * 0.18f;
  // A darker rim along the bottom gives the tile a little depth.
  out.roundBox(rect, rect, radius, rim);
  // With y up, raising the lower edge and shortening the height by the same amount keeps the top
  // edges level. A side of 100 leaves 7 pixels of rim showing below.
  Rect top{rect.x, rect.y + side * 0.07f, rect.w, rect.h - side * 0.07f};
  out.roundBox(top, top, radius, face);
  if (!font || !font->ready() || label.empty()) return true;
  TextLayoutParams p;
  p.style = FontStyle::Bold;
  p.fontSize = side * 0.64f;
  p.align = TextAlign::Center;
  TextBlock block;
  layoutText(*font, label, p, block);
  // Centred on the raised face, not on the whole rect, so the label sits slightly above the rect's
  // middle.
  float cx = top.x + top.w * 0.5f, cy = top.y + top.h * 0.5f;
  float glyphTop = cy + block.height * 0.5f;
  Color ink{tint.r, tint.g, tint.b, tint.a};
  for (auto& gl : block.glyphs)
    out.glyph({cx + gl.x0, glyphTop + gl.y0, gl.x1 - gl.x0, gl.y1 - gl.y0}, gl.u0, gl.v0, gl.u1, gl.v1, ink, 0.12f);
  return true;
}

// The views point at string literals in the table, so they stay valid after the call.
std::vector<std::string_view> iconNames() {
  std::vector<std::string_view> names;
  for (const IconDef& d : icons()) names.push_back(d.name);
  return names;
}

}  // namespace eng
