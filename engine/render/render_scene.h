// What the 3D pass draws this frame, gathered from the live scene without any GL: the main
// camera's view, fog and sky, and every shown MeshRenderer as instances grouped by mesh (one
// instanced draw per mesh), plus 3D labels as glyph quads. Posed models add one instance per
// part. Renderers outside the view (after the bend) are left out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pose.h"

namespace eng {

class World;
class FontAtlas;
class ModelLibrary;

struct MeshInstance {
  float modelView[16];  // the camera's view times the model
  float tint[4];
  float bend[4];  // x, y: the world bend; z, w unused
};

struct MeshBatch {
  int mesh = -1;
  bool transparent = false;
  float nearestDepth = 0;
  std::vector<MeshInstance> instances;
};

struct LabelVertex {
  float position[3];
  float uv[2];
  float color[4];
  float bend[2];
  float outline;
};

struct SceneView {
  bool hasCamera = false;
  Mat4 view;
  Mat4 projection;
  Vec3 cameraPosition;
  float nearClip = 0.3f, farClip = 1000;
  Color clearColor{0, 0, 0, 1};
  bool fog = false;
  float fogStart = 0, fogEnd = 300;
  Color fogColor{};
  Color ambient{};
  Vec3 lightDirection{};      // towards the light, in the world
  Vec3 lightDirectionView{};  // the same in view space
  Color lightColor{1, 1, 1, 1};
};

struct SceneStats {
  int renderers = 0;  // shown renderers considered
  int culled = 0;
  int instances = 0;
  int batches = 0;
  int labels = 0;
};

class SceneCollector {
 public:
  explicit SceneCollector(ModelLibrary& models) : models_(models) {}

  void collect(World& live, const FontAtlas* font, float aspect);

  const SceneView& view() const { return view_; }
  // Opaque batches front to back, then transparent ones back to front.
  const std::vector<const MeshBatch*>& batches() const { return order_; }
  const std::vector<LabelVertex>& labelVertices() const { return labelVertices_; }
  const std::vector<uint32_t>& labelIndices() const { return labelIndices_; }
  const SceneStats& stats() const { return stats_; }

  static Mat4 viewMatrix(Vec3 cameraPosition, Quat cameraRotation);

 private:
  MeshBatch& batchFor(int mesh, bool transparent);
  bool visible(const Mat4& world, const Aabb& bounds, Vec2 bend, float inflate, float* nearest = nullptr) const;
  void addLabels(World& world, const FontAtlas& font, Quat cameraRotation);

  ModelLibrary& models_;
  SceneView view_;
  float tanHalfX_ = 1, tanHalfY_ = 1;
  std::vector<MeshBatch> batches_;  // by mesh id * 2 + transparent
  std::vector<int> used_;
  std::vector<const MeshBatch*> order_;
  std::vector<LabelVertex> labelVertices_;
  std::vector<uint32_t> labelIndices_;
  SceneStats stats_;
  Pose pose_;
};

}  // namespace eng
