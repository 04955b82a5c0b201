// Triangle meshes as plain data, and the low-poly shapes every model is built from. Faces
// are flat-shaded (each face has its own vertices), which gives the faceted look and makes
// per-vertex lighting exact. Long faces are cut into cells so the world bend, applied per
// vertex, stays smooth.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  // Colour in 0..255; alpha is how much the renderer's tint applies (255 fully, 0 not at all).
  uint8_t rgba[4] = {255, 255, 255, 255};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Aabb bounds{{0, 0, 0}, {0, 0, 0}};

  bool empty() const { return indices.empty(); }
  void append(const MeshData& other);
  void recomputeBounds();
};

enum FaceBits : uint8_t {
  kFacePosX = 1, kFaceNegX = 2, kFacePosY = 4, kFaceNegY = 8, kFacePosZ = 16, kFaceNegZ = 32, kAllFaces = 63
};
// "+x", "-y", ...; false for anything else.
bool faceFromName(std::string_view name, uint8_t& bit);
// The same sides after a reflection in x.
uint8_t mirrorFacesX(uint8_t faces);

enum class Shape { Box, Cylinder, Cone, Sphere, Wedge, Quad, Arch, Count };
// "box", "cylinder", ...; false for an unknown name.
bool shapeFromName(std::string_view name, Shape& out);
const char* shapeName(Shape s);

// One shape placed in model space: a unit shape (centred, 1 x 1 x 1) scaled by size, turned
// by rotation (Euler degrees) and moved to position.
struct ShapeParams {
  Shape shape = Shape::Box;
  Vec3 position{};
  Vec3 rotationDegrees{};
  Vec3 size{1, 1, 1};
  Color color{1, 1, 1, 1};
  float tintWeight = 1;   // 0: the renderer's tint leaves this shape alone
  int segments = 0;       // round shapes: sides around (0 picks a default)
  float inner = 0.75f;    // arch: inner radius as a fraction of the outer one
  // Which sides of the unit shape to build (faces never seen cost triangles): bits of
  // FaceBits, in the shape's own axes before it is turned. Round shapes use the y bits for
  // their caps.
  uint8_t faces = kAllFaces;
  bool hideDownward = false;  // drop faces that end up facing down (things on the ground)
};

// Longest edge of a face cell, in model units.
inline constexpr float kDefaultMaxCell = 4.0f;

void addShape(MeshData& mesh, const ShapeParams& p, float maxCell = kDefaultMaxCell);

// A flat polygon given in order (counter-clockwise seen from the side its normal faces).
void addPolygon(MeshData& mesh, const Vec3* points, int count, const uint8_t rgba[4]);
void packColor(const Color& c, float tintWeight, uint8_t out[4]);

}  // namespace eng
