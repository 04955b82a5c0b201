// The UI as one list of quads for one draw call. Each quad carries a shape that the
// fragment shader evaluates as a distance (rounded box, ellipse, arc, triangle, capsule, or
// a five-pointed star, or a glyph from the font atlas), so edges stay smooth at any scale. Positions are screen
// pixels of the game's screen with y up; `local` is the pixel offset from the shape's centre
// (or the atlas coordinate for glyphs).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/widgets.h"

namespace eng {

enum class UiShape { Glyph = 0, RoundBox = 1, Ellipse = 2, Arc = 3, Triangle = 4, Capsule = 5, Star = 6 };

// Which fragment program a quad needs. The software rasteriser runs every branch of a
// shader, so plain boxes, glyphs and whole rounded boxes or ellipses get programs of their
// own and only the other shapes pay for every distance function.
enum class UiProgram { Flat = 0, Glyph = 1, Shape = 2, Box = 3, Count = 4 };

// Consecutive quads that share a program: one draw call each, in order.
struct UiRun {
  UiProgram program = UiProgram::Flat;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct UiVertex {
  float x, y;
  float u, v;
  float r, g, b, a;
  float shape[4];  // kind, then per-kind values (see UiDrawList)
  float extra[4];
};

class UiDrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiRun> runs;
  void clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
  }
  size_t quadCount() const { return indices.size() / 6; }

  // A rounded box filling `shapeRect`; only `drawn` (inside it) is covered, which is how a
  // horizontal or vertical fill cuts a shape. radialFill < 1 keeps that share of a turn,
  // clockwise from the top.
  void roundBox(const Rect& shapeRect, const Rect& drawn, float radius, Color c, float radialFill = 1);
  void ellipse(const Rect& shapeRect, const Rect& drawn, Color c, float radialFill = 1);
  // A ring of that radius and thickness, from startTurns (0 = top, clockwise) over sweepTurns.
  void arc(Vec2 centre, float radius, float thickness, float startTurns, float sweepTurns, Color c);
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color col);
  void capsule(Vec2 a, Vec2 b, float thickness, Color c);
  // A five-pointed star, point up; innerRatio sets how deep the notches are (0..1).
  void star(Vec2 centre, float radius, float innerRatio, Color c);
  // A glyph quad; outline is the dark rim width in distance-field units (0 for none).
  void glyph(const Rect& quad, float u0, float v0, float u1, float v1, Color c, float outline);

 private:
  void quad(const Rect& drawn, Vec2 centre, Color c, const float shape[4], const float extra[4]);
  void addIndices(uint32_t base, UiProgram program);
};

}  // namespace eng
