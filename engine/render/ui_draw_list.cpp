/*
 * Collects UI shapes as quads for the fragment programs in shader_sources.cpp. Each shape method
 * packs its measures into the `shape` and `extra` floats, whose slots must match what the shader
 * reads, and quad() picks the cheapest program that can draw it. Quads are kept in call order,
 * which is what puts later widgets on top.
 */
#include "engine/render/ui_draw_list.h"

#include <algorithm>

namespace eng {

// Neighbouring quads with the same program share a run: two boxes and then a glyph give a run of
// 12 indices and one of 6. An earlier run is not reopened, since that would change the painting
// order.
void UiDrawList::addIndices(uint32_t base, UiProgram program) {
  if (runs.empty() || runs.back().program != program)
    runs.push_back({program, static_cast<uint32_t>(indices.size()), 0});
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
  runs.back().indexCount += 6;
}

// Local coordinates are measured from the centre of the full shape, not of the drawn rect `d`, so
// cutting `d` does not move or squash the shape.
void UiDrawList::quad(const Rect& d, Vec2 centre, Color c, const float shape[4], const float extra[4]) {
  if (d.w <= 0 || d.h <= 0 || c.a <= 0) return;
  auto base = static_cast<uint32_t>(vertices.size());
  const float xs[4] = {d.x, d.x + d.w, d.x + d.w, d.x};
  const float ys[4] = {d.y, d.y, d.y + d.h, d.y + d.h};
  for (int i = 0; i < 4; ++i) {
    UiVertex v{xs[i], ys[i], xs[i] - centre.x, ys[i] - centre.y, c.r, c.g, c.b, c.a, {}, {}};
    std::copy_n(shape, 4, v.shape);
    std::copy_n(extra, 4, v.extra);
    vertices.push_back(v);
  }
  // A sharp box that is not cut radially is only its colour; a rounded one or an ellipse not
  // cut radially needs only its own distance.
  const bool whole = (shape[0] == static_cast<float>(UiShape::RoundBox) || shape[0] == static_cast<float>(UiShape::Ellipse)) &&
                     shape[2] >= 1;
  // A sharp box needs no distance, because the quad's own edges are its outline.
  const bool flat = whole && shape[0] == static_cast<float>(UiShape::RoundBox) && shape[1] <= 0;
  addIndices(base, flat ? UiProgram::Flat : whole ? UiProgram::Box : UiProgram::Shape);
}

// `s` is the full box that sets the outline, `drawn` the part to paint.
void UiDrawList::roundBox(const Rect& s, const Rect& drawn, float radius, Color c, float radialFill) {
  radius = std::clamp(radius, 0.0f, std::min(s.w, s.h) * 0.5f);
  const float shape[4] = {static_cast<float>(UiShape::RoundBox), radius, std::clamp(radialFill, 0.0f, 1.0f), 0};
  const float extra[4] = {s.w * 0.5f, s.h * 0.5f, 0, 0};
  quad(drawn, {s.x + s.w * 0.5f, s.y + s.h * 0.5f}, c, shape, extra);
}

void UiDrawList::ellipse(const Rect& s, const Rect& drawn, Color c, float radialFill) {
  const float shape[4] = {static_cast<float>(UiShape::Ellipse), 0, std::clamp(radialFill, 0.0f, 1.0f), 0};
  const float extra[4] = {s.w * 0.5f, s.h * 0.5f, 0, 0};
  quad(drawn, {s.x + s.w * 0.5f, s.y + s.h * 0.5f}, c, shape, extra);
}

// The stroke reaches radius + thickness / 2, and the quad goes further to leave room for the soft
// edge: radius 20 and thickness 4 paint to 22 in a quad reaching 24.
void UiDrawList::arc(Vec2 centre, float radius, float thickness, float startTurns, float sweepTurns, Color c) {
  const float shape[4] = {static_cast<float>(UiShape::Arc), radius, thickness, 0};
  const float extra[4] = {startTurns, sweepTurns, 0, 0};
  float r = radius + thickness;
  quad({centre.x - r, centre.y - r, 2 * r, 2 * r}, centre, c, shape, extra);
}

// The one pixel margin is needed: the shader grows the triangle by half a pixel and its soft edge
// takes about another half. Corners are stored relative to the centre, like the local coordinates.
void UiDrawList::triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
  float x0 = std::min({a.x, b.x, c.x}) - 1, x1 = std::max({a.x, b.x, c.x}) + 1;
  float y0 = std::min({a.y, b.y, c.y}) - 1, y1 = std::max({a.y, b.y, c.y}) + 1;
  Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  Vec2 pa = a - centre, pb = b - centre, pc = c - centre;
  const float shape[4] = {static_cast<float>(UiShape::Triangle), pa.x, pa.y, pb.x};
  const float extra[4] = {pb.y, pc.x, pc.y, 0};
  quad({x0, y0, x1 - x0, y1 - y0}, centre, col, shape, extra);
}

// The radius includes a spare pixel for the soft edge; the shader gets the plain thickness and
// halves it itself.
void UiDrawList::capsule(Vec2 a, Vec2 b, float thickness, Color c) {
  float r = thickness * 0.5f + 1;
  float x0 = std::min(a.x, b.x) - r, x1 = std::max(a.x, b.x) + r;
  float y0 = std::min(a.y, b.y) - r, y1 = std::max(a.y, b.y) + r;
  Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  Vec2 pa = a - centre, pb = b - centre;
  const float shape[4] = {static_cast<float>(UiShape::Capsule), pa.x, pa.y, pb.x};
  const float extra[4] = {pb.y, thickness, 0, 0};
  quad({x0, y0, x1 - x0, y1 - y0}, centre, c, shape, extra);
}

void UiDrawList::star(Vec2 centre, float radius, float innerRatio, Color c) {
  const float shape[4] = {static_cast<float>(UiShape::Star), radius, std::clamp(innerRatio, 0.05f, 1.0f), 0};
  const float extra[4] = {0, 0, 0, 0};
  float r = radius + 1;
  quad({centre.x - r, centre.y - r, 2 * r, 2 * r}, centre, c, shape, extra);
}

// The atlas coordinates travel in the local slots, which the glyph program reads as such. v0
// belongs to the lower edge q.y, matching the order layoutText() writes.
void UiDrawList::glyph(const Rect& q, float u0, float v0, float u1, float v1, Color c, float outline) {
  if (q.w <= 0 || q.h <= 0 || c.a <= 0) return;
  auto base = static_cast<uint32_t>(vertices.size());
  const float xs[4] = {q.x, q.x + q.w, q.x + q.w, q.x};
  const float ys[4] = {q.y, q.y, q.y + q.h, q.y + q.h};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i)
    vertices.push_back({xs[i], ys[i], us[i], vs[i], c.r, c.g, c.b, c.a,
                        {static_cast<float>(UiShape::Glyph), outline, 0, 0}, {0, 0, 0, 0}});
  addIndices(base, UiProgram::Glyph);
}

}  // namespace eng
