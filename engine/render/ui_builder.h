// Turns the live canvases into one UI draw list: every active root Canvas in hierarchy
// order (a higher sortingOrder draws later, on top), each widget tree depth first, so later
// siblings cover earlier ones. Images draw their sprite shape or icon, fill and tint
// (button pressed and disabled tints included); texts draw from the font atlas; canvas
// groups fade what lies under them.
#pragma once

#include <set>
#include <string>

#include "engine/render/ui_draw_list.h"

namespace eng {

class World;
class FontAtlas;
class Object;
class Canvas;

// Canvas units to screen pixels: the reference canvas fitted inside the screen, centred.
struct CanvasMapping {
  float scale = 1;
  float offsetX = 0, offsetY = 0;
  Rect toScreen(const Rect& r) const { return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale}; }
  Vec2 toCanvas(Vec2 screen) const { return {(screen.x - offsetX) / scale, (screen.y - offsetY) / scale}; }
};
CanvasMapping mapCanvas(const Canvas& canvas, int screenW, int screenH);

class UiBuilder {
 public:
  void build(World& world, const FontAtlas* font, int screenW, int screenH, UiDrawList& out);
  // Widget shapes for one Image in screen pixels (used by build, and by tests).
  // `clip` (screen pixels) cuts the plain shapes; an icon is drawn whole or, wholly
  // outside it, not at all.
  void addImage(UiDrawList& out, const std::string& sprite, const Rect& screenRect, Color c, float fill,
                int fillMethod, float unitScale, const Rect* clip = nullptr);

 private:
  struct Walk {
    CanvasMapping map;
    const Canvas* canvas = nullptr;
    Rect screen;  // the whole screen, canvas units: where backdrops draw
    Rect clip;    // the canvas in screen pixels: where everything else draws
    int cullingMask = -1;
    bool cameraMode = false;
  };
  void walk(const Object& o, const Rect& parent, float alpha, const Walk& w, UiDrawList& out);
  void addText(UiDrawList& out, const Object& o, const Rect& rect, float alpha, const Walk& w);
  const FontAtlas* font_ = nullptr;
  std::set<std::string> unknownSprites_;
};

}  // namespace eng
