/*
 * Builds flat-shaded triangle meshes from parametric shapes. addShape picks a builder, which makes
 * faces in a unit space of -0.5 to 0.5 and hands them to a FaceWriter. That transforms each face,
 * turns it away from a reference point, may drop it if it looks down, and passes it to addPolygon,
 * which appends vertices and triangles. Long faces are cut into cells so that a bend moving the
 * vertices has enough of them to follow. addShape and append refresh the bounds; addPolygon leaves
 * that to its caller.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The order must match the Shape enum, because names and values are converted by index. The
// assertion below checks only the count, not the order.
constexpr const char* kShapeNames[] = {"box", "cylinder", "cone", "sphere", "wedge", "quad", "arch"};
static_assert(std::size(kShapeNames) == static_cast<size_t>(Shape::Count));

// Number of cells that keeps each one no longer than about maxCell, from 1 to 256. Length 10 with
// maxCell 2 gives ceil(4.9999) = 5; the small subtraction stops rounding noise just above 5 from
// making a sixth cell.
int cellsFor(float length, float maxCell) {
  // Written as a negation so that NaN also lands here; zero or less means no cutting.
  if (!(maxCell > 0)) return 1;
  // Clamped while still a float: a cast of an out-of-range (or NaN) float is undefined.
  float cells = std::ceil(std::fabs(length) / maxCell - 1e-4f);
  // Catches zero lengths, such as the ones cutLength returns for the y axis, as well as NaN.
  if (!(cells >= 1.0f)) return 1;
  return static_cast<int>(std::min(cells, 256.0f));
}

// Newell's method: robust for any planar polygon, zero for a degenerate one.
Vec3 polygonNormal(const Vec3* p, int n) {
  // The normal follows the winding: points that run counterclockwise as seen by the viewer give a
  // normal towards the viewer. FaceWriter relies on this when it reverses a face.
  Vec3 nrm{};
  for (int i = 0; i < n; ++i) {
    const Vec3& a = p[i];
    const Vec3& b = p[(i + 1) % n];
    nrm.x += (a.y - b.y) * (a.z + b.z);
    nrm.y += (a.z - b.z) * (a.x + b.x);
    nrm.z += (a.x - b.x) * (a.y + b.y);
  }
  return nrm.normalized();
}

// Places faces of one shape: points are given in the unit shape's space, transformed, and
// wound so the face looks away from a reference point (the shape's inside).
class FaceWriter {
 public:
  FaceWriter(MeshData& mesh, const ShapeParams& p) : mesh_(mesh) {
    xf_ = Mat4::trs(p.position, Quat::euler(p.rotationDegrees), p.size);
    packColor(p.color, p.tintWeight, rgba_);
    hideDownward_ = p.hideDownward;
  }
  void face(std::vector<Vec3> unitPoints, Vec3 unitInside) {
    // The face and its reference point go through the same transform before the winding test, so a
    // negative size that mirrors the shape still leaves its faces looking away from the inside.
    // Builders can therefore list corners in either direction.
    for (auto& q : unitPoints) q = xf_.transformPoint(q);
    Vec3 inside = xf_.transformPoint(unitInside);
    Vec3 centroid{};
    for (auto& q : unitPoints) centroid += q;
    centroid = centroid / static_cast<float>(unitPoints.size());
    Vec3 n = polygonNormal(unitPoints.data(), static_cast<int>(unitPoints.size()));
    if (Vec3::dot(n, centroid - inside) < 0) {
      std::reverse(unitPoints.begin(), unitPoints.end());
      n = -n;
    }
    // Tested on the transformed normal, so rotation counts: it drops faces within about 45 degrees
    // of straight down, whichever side of the unit shape they came from.
    if (hideDownward_ && n.y < -0.7f) return;
    addPolygon(mesh_, unitPoints.data(), static_cast<int>(unitPoints.size()), rgba_);
  }

 private:
  MeshData& mesh_;
  Mat4 xf_;
  uint8_t rgba_[4];
  bool hideDownward_ = false;
};

bool has(const ShapeParams& p, uint8_t bit) { return (p.faces & bit) != 0; }

// Long faces are cut along x and z only: the bend depends on the distance ahead, not on height.
float cutLength(int axis, float length) { return axis == 1 ? 0.0f : length; }

void addBox(MeshData& mesh, const ShapeParams& p, float maxCell) {
  FaceWriter w(mesh, p);
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const float sizes[3] = {p.size.x, p.size.y, p.size.z};
  const uint8_t bits[3][2] = {{kFaceNegX, kFacePosX}, {kFaceNegY, kFacePosY}, {kFaceNegZ, kFacePosZ}};
  for (int a = 0; a < 3; ++a) {
    // The other two axes in cyclic order: for the x faces, u is y and v is z. With size {2, 3, 10}
    // and maxCell 2, an x face gets 1 x 5 cells, since y is not cut.
    int ua = (a + 1) % 3, va = (a + 2) % 3;
    int nu = cellsFor(cutLength(ua, sizes[ua]), maxCell), nv = cellsFor(cutLength(va, sizes[va]), maxCell);
    for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
      // Hidden sides are skipped before any cells are made, so they cost no vertices.
      if (!has(p, bits[a][sideIndex])) continue;
      const float side = sideIndex == 0 ? -0.5f : 0.5f;
      Vec3 base = axes[a] * side;
      for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
          float u0 = -0.5f + static_cast<float>(i) / nu, u1 = -0.5f + static_cast<float>(i + 1) / nu;
          float v0 = -0.5f + static_cast<float>(j) / nv, v1 = -0.5f + static_cast<float>(j + 1) / nv;
          Vec3 U = axes[ua], V = axes[va];
          w.face({base + U * u0 + V * v0, base + U * u1 + V * v0, base + U * u1 + V * v1, base + U * u0 + V * v1},
                 {0, 0, 0});
        }
    }
  }
}

void addQuad(MeshData& mesh, const ShapeParams& p, float maxCell) {
  FaceWriter w(mesh, p);
  int nx = cellsFor(p.size.x, maxCell), nz = cellsFor(p.size.z, maxCell);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < nz; ++j) {
      float x0 = -0.5f + static_cast<float>(i) / nx, x1 = -0.5f + static_cast<float>(i + 1) / nx;
      float z0 = -0.5f + static_cast<float>(j) / nz, z1 = -0.5f + static_cast<float>(j + 1) / nz;
      // Faces up: the inside is below.
      w.face({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}, {(x0 + x1) * 0.5f, -1, (z0 + z1) * 0.5f});
    }
}

void addCylinder(MeshData& mesh, const ShapeParams& p, float maxCell, bool cone) {
  FaceWriter w(mesh, p);
  // Fewer than three segments cannot enclose anything, so such values select the default of 8.
  int n = p.segments > 2 ? p.segments : 8;
  // Rows are cut along the cylinder's own y axis, before rotation. A cone's sides stay single
  // triangles from base to tip.
  int rows = cone ? 1 : cellsFor(p.size.y, maxCell);
  auto ring = [&](int i, float y, float r) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    return Vec3{std::cos(a) * r, y, std::sin(a) * r};
  };
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < rows; ++k) {
      float y0 = -0.5f + static_cast<float>(k) / rows, y1 = -0.5f + static_cast<float>(k + 1) / rows;
      if (cone) {
        w.face({ring(i, -0.5f, 0.5f), ring(i + 1, -0.5f, 0.5f), {0, 0.5f, 0}}, {0, -0.25f, 0});
      } else {
        // The reference point sits on the axis at the row's middle height, so the test compares
        // purely radial directions.
        w.face({ring(i, y0, 0.5f), ring(i + 1, y0, 0.5f), ring(i + 1, y1, 0.5f), ring(i, y1, 0.5f)},
               {0, (y0 + y1) * 0.5f, 0});
      }
    }
  }
  std::vector<Vec3> bottom, top;
  for (int i = 0; i < n; ++i) {
    bottom.push_back(ring(i, -0.5f, 0.5f));
    top.push_back(ring(i, 0.5f, 0.5f));
  }
  // Only the caps follow the face bits; the side wall is made regardless. Each cap is one polygon
  // with n corners, and a cone ends in a point, so it has no top cap.
  if (has(p, kFaceNegY)) w.face(bottom, {0, 0, 0});
  if (!cone && has(p, kFacePosY)) w.face(top, {0, 0, 0});
}

void addSphere(MeshData& mesh, const ShapeParams& p) {
  FaceWriter w(mesh, p);
  int n = p.segments > 2 ? p.segments : 8;
  // Half as many rings as segments keeps the cells roughly square, and at least three leave one
  // band of quads between the two poles.
  int rings = std::max(3, n / 2);
  auto at = [&](int i, int k) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    float b = kPi * static_cast<float>(k) / static_cast<float>(rings);  // 0 at the top
    return Vec3{std::cos(a) * std::sin(b) * 0.5f, std::cos(b) * 0.5f, std::sin(a) * std::sin(b) * 0.5f};
  };
  for (int k = 0; k < rings; ++k)
    for (int i = 0; i < n; ++i) {
      // All points of ring 0 coincide at the top pole, and those of the last ring at the bottom
      // one, so the faces there are triangles; a quad would have two equal corners. With n = 8
      // there are 4 rings and 48 triangles.
      if (k == 0)
        w.face({at(i, 0), at(i + 1, 1), at(i, 1)}, {0, 0, 0});
      else if (k == rings - 1)
        w.face({at(i, k), at(i + 1, k), at(i, k + 1)}, {0, 0, 0});
      else
        w.face({at(i, k), at(i + 1, k), at(i + 1, k + 1), at(i, k + 1)}, {0, 0, 0});
    }
}

// A ramp: full height at +z, nothing at -z.
void addWedge(MeshData& mesh, const ShapeParams& p, float maxCell) {
  FaceWriter w(mesh, p);
  // Cells are measured along the slope, which is longer than the base: for z = 4 and y = 3 it is 5
  // long, so maxCell 1 gives 5 cells.
  int nz = cellsFor(std::hypot(p.size.z, p.size.y), maxCell);
  int nx = cellsFor(p.size.x, maxCell);
  // One point under the slope serves every face, because the wedge is convex.
  const Vec3 inside{0, -0.25f, 0.15f};
  auto top = [](float z) { return z; };  // top height at z, both in -0.5..0.5
  for (int j = 0; j < nz; ++j) {
    float z0 = -0.5f + static_cast<float>(j) / nz, z1 = -0.5f + static_cast<float>(j + 1) / nz;
    for (int i = 0; i < nx; ++i) {
      float x0 = -0.5f + static_cast<float>(i) / nx, x1 = -0.5f + static_cast<float>(i + 1) / nx;
      w.face({{x0, top(z0), z0}, {x1, top(z0), z0}, {x1, top(z1), z1}, {x0, top(z1), z1}}, inside);
      if (has(p, kFaceNegY)) w.face({{x0, -0.5f, z0}, {x1, -0.5f, z0}, {x1, -0.5f, z1}, {x0, -0.5f, z1}}, inside);
    }
    for (float x : {-0.5f, 0.5f}) {
      if (!has(p, x < 0 ? kFaceNegX : kFacePosX)) continue;
      // The ramp has no height at its -z end, so the first side piece is a triangle. For the same
      // reason there is no -z face to make.
      if (j == 0)
        w.face({{x, -0.5f, z0}, {x, -0.5f, z1}, {x, top(z1), z1}}, inside);
      else
        w.face({{x, -0.5f, z0}, {x, -0.5f, z1}, {x, top(z1), z1}, {x, top(z0), z0}}, inside);
    }
  }
  // The back wall is one cell high, in line with cutting long faces only along x and z.
  int ny = 1;
  for (int i = 0; i < nx && has(p, kFacePosZ); ++i)
    for (int k = 0; k < ny; ++k) {
      float x0 = -0.5f + static_cast<float>(i) / nx, x1 = -0.5f + static_cast<float>(i + 1) / nx;
      float y0 = -0.5f + static_cast<float>(k) / ny, y1 = -0.5f + static_cast<float>(k + 1) / ny;
      w.face({{x0, y0, 0.5f}, {x1, y0, 0.5f}, {x1, y1, 0.5f}, {x0, y1, 0.5f}}, inside);
    }
}

// Half an elliptic tube along z: feet at y = -0.5, crown at y = 0.5, open underneath.
void addArch(MeshData& mesh, const ShapeParams& p, float maxCell) {
  FaceWriter w(mesh, p);
  int n = p.segments > 2 ? p.segments : 10;
  int nz = cellsFor(p.size.z, maxCell);
  // The clamp keeps the inner radius below the outer one, so the wall has some thickness and a
  // reference point can lie inside it.
  float in = std::clamp(p.inner, 0.05f, 0.98f);
  auto rim = [&](int i, float r, float z) {
    float a = kPi * static_cast<float>(i) / static_cast<float>(n);
    return Vec3{std::cos(a) * 0.5f * r, -0.5f + std::sin(a) * r, z};
  };
  for (int j = 0; j < nz; ++j) {
    float z0 = -0.5f + static_cast<float>(j) / nz, z1 = -0.5f + static_cast<float>(j + 1) / nz;
    float zm = (z0 + z1) * 0.5f;
    for (int i = 0; i < n; ++i) {
      // The reference lies in the middle of the wall, not at the tube's centre: from there the
      // outer surface faces out and the inner one faces the opening. With inner 0.8 it sits at
      // radius 0.9.
      Vec3 solid = (rim(i, (1 + in) * 0.5f, zm) + rim(i + 1, (1 + in) * 0.5f, zm)) * 0.5f;
      w.face({rim(i, 1, z0), rim(i + 1, 1, z0), rim(i + 1, 1, z1), rim(i, 1, z1)}, solid);
      w.face({rim(i, in, z0), rim(i + 1, in, z0), rim(i + 1, in, z1), rim(i, in, z1)}, solid);
    }
    // The feet.
    for (int i : {0, n}) {
      // A foot is flat at y = -0.5, so the midpoint of its edges lies in the face itself and could
      // not tell the sides apart. Raising it by 0.1 puts it in the wall, and the foot faces down.
      Vec3 solid = (rim(i, 1, zm) + rim(i, in, zm)) * 0.5f + Vec3{0, 0.1f, 0};
      w.face({rim(i, in, z0), rim(i, 1, z0), rim(i, 1, z1), rim(i, in, z1)}, solid);
    }
  }
  for (float z : {-0.5f, 0.5f})
    for (int i = 0; i < n; ++i) {
      // The end rings use the same mid-wall point, taken at z = 0, so each looks outward along z.
      Vec3 solid = (rim(i, (1 + in) * 0.5f, 0) + rim(i + 1, (1 + in) * 0.5f, 0)) * 0.5f;
      w.face({rim(i, in, z), rim(i + 1, in, z), rim(i + 1, 1, z), rim(i, 1, z)}, solid);
    }
}

}  // namespace

// Names match exactly, and bit is left as it was when the name is unknown.
bool faceFromName(std::string_view name, uint8_t& bit) {
  constexpr std::pair<const char*, uint8_t> kNames[] = {{"+x", kFacePosX}, {"-x", kFaceNegX}, {"+y", kFacePosY},
                                                        {"-y", kFaceNegY}, {"+z", kFacePosZ}, {"-z", kFaceNegZ}};
  for (auto& [n, b] : kNames)
    if (name == n) {
      bit = b;
      return true;
    }
  return false;
}

// Swaps the two x bits and passes the others through: only +x becomes only -x, while both or
// neither stay the same.
uint8_t mirrorFacesX(uint8_t f) {
  uint8_t out = f & static_cast<uint8_t>(~(kFacePosX | kFaceNegX));
  if (f & kFacePosX) out |= kFaceNegX;
  if (f & kFaceNegX) out |= kFacePosX;
  return out;
}

// Leaves out untouched for an unknown name, so a caller can set a default first.
bool shapeFromName(std::string_view name, Shape& out) {
  for (size_t i = 0; i < std::size(kShapeNames); ++i)
    if (name == kShapeNames[i]) {
      out = static_cast<Shape>(i);
      return true;
    }
  return false;
}

const char* shapeName(Shape s) {
  auto i = static_cast<size_t>(s);
  // The range check covers Shape::Count and values cast from bad numbers.
  return i < std::size(kShapeNames) ? kShapeNames[i] : "?";
}

void packColor(const Color& c, float tintWeight, uint8_t out[4]) {
  // Clamping comes before the cast, so out-of-range colours saturate instead of wrapping; 0.5
  // becomes 128. The fourth byte carries the tint weight, and the colour's alpha is not stored.
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  out[0] = q(c.r);
  out[1] = q(c.g);
  out[2] = q(c.b);
  out[3] = q(tintWeight);
}

// Each polygon gets its own vertices, even where corners coincide with a neighbour's, because
// every corner carries the face normal; sharing them would smooth the edges. Fewer than three
// points add nothing.
void addPolygon(MeshData& mesh, const Vec3* points, int count, const uint8_t rgba[4]) {
  if (count < 3) return;
  Vec3 n = polygonNormal(points, count);
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (int i = 0; i < count; ++i) {
    MeshVertex v;
    v.position = points[i];
    v.normal = n;
    for (int k = 0; k < 4; ++k) v.rgba[k] = rgba[k];
    mesh.vertices.push_back(v);
  }
  // A fan from the first corner, which suits convex polygons: four points give (0, 1, 2) and (0,
  // 2, 3), keeping the winding of the input.
  for (int i = 1; i + 1 < count; ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + static_cast<uint32_t>(i));
    mesh.indices.push_back(base + static_cast<uint32_t>(i + 1));
  }
}

void addShape(MeshData& mesh, const ShapeParams& p, float maxCell) {
  switch (p.shape) {
    case Shape::Box: addBox(mesh, p, maxCell); break;
    case Shape::Cylinder: addCylinder(mesh, p, maxCell, false); break;
    case Shape::Cone: addCylinder(mesh, p, maxCell, true); break;
    case Shape::Sphere: addSphere(mesh, p); break;
    case Shape::Wedge: addWedge(mesh, p, maxCell); break;
    case Shape::Quad: addQuad(mesh, p, maxCell); break;
    case Shape::Arch: addArch(mesh, p, maxCell); break;
    case Shape::Count: break;
  }
  // Covers the whole mesh, including what it held before this shape.
  mesh.recomputeBounds();
}

void MeshData::append(const MeshData& other) {
  // Taken before the insertion, since the copied indices must be shifted by the old vertex count:
  // with 4 vertices present, index 0 becomes 4.
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (uint32_t i : other.indices) indices.push_back(base + i);
  recomputeBounds();
}

void MeshData::recomputeBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  bounds.min = bounds.max = vertices[0].position;
  for (auto& v : vertices) {
    bounds.min = {std::min(bounds.min.x, v.position.x), std::min(bounds.min.y, v.position.y),
                  std::min(bounds.min.z, v.position.z)};
    bounds.max = {std::max(bounds.max.x, v.position.x), std::max(bounds.max.y, v.position.y),
                  std::max(bounds.max.z, v.position.z)};
  }
}

}  // namespace eng
