// Finds models by the name a MeshRenderer gives: a file <folder>/<name>.json in the first
// folder that has one, or a built-in shape ("box", "cylinder", "cone", "sphere", "wedge",
// "quad", "arch"). Meshes are built on first use and get stable ids, so the GPU side
// uploads each one once. A name that is neither is reported once and then skipped.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/model.h"

namespace eng {

class ModelLibrary {
 public:
  explicit ModelLibrary(std::vector<std::string> folders);

  // Null when no file and no built-in shape has that name (logged once).
  const Model* find(const std::string& name);
  // The model's parts as meshes for a palette, and for a size where the size shapes the
  // mesh (a long built-in box is cut into cells by its real length; a track is built for
  // its length). The renderer scales by size / bakedScale.
  struct Meshes {
    std::vector<int> partMeshes;  // one id per part
    Aabb bounds;                  // of every part, in model space, before the renderer's scale
    Vec3 bakedScale{1, 1, 1};
    // Model space to world for a renderer of this size on an object placed at objectToWorld.
    Mat4 placing(const Mat4& objectToWorld, Vec3 size) const {
      return objectToWorld * Mat4::trs({}, Quat{}, {size.x / bakedScale.x, size.y / bakedScale.y, size.z / bakedScale.z});
    }
  };
  const Meshes& meshesFor(const Model& model, const std::string& palette, Vec3 size, Detail detail = Detail::Near);

  const MeshData& mesh(int id) const { return *meshes_[static_cast<size_t>(id)]; }
  // Triangles of a mesh, kept after its vertices are released.
  uint32_t triangleCount(int id) const { return triangles_[static_cast<size_t>(id)]; }
  // Frees a mesh's vertex data once the GPU holds it (its bounds stay).
  void releaseVertices(int id);

  // The first time a palette is asked for that the model lacks, one warning line.
  void warnPaletteOnce(const Model& model, const std::string& palette);
  const std::vector<std::string>& folders() const { return folders_; }

 private:
  int addMesh(MeshData m);
  std::vector<std::string> folders_;
  std::map<std::string, std::unique_ptr<Model>, std::less<>> models_;
  std::set<std::string, std::less<>> missing_;
  std::map<std::string, Meshes, std::less<>> meshSets_;
  std::vector<std::unique_ptr<MeshData>> meshes_;
  std::vector<uint32_t> triangles_;
  std::set<std::string> paletteWarnings_;
};

}  // namespace eng
