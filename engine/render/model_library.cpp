/*
 * Resolves mesh names to models and models to sets of built meshes, caching both. A caller first
 * gets a Model from find, then passes it to meshesFor, whose ids index the stored meshes. Failed
 * names are remembered too, so they cost one search and one log line. Entries are not removed from
 * these caches, so the pointers and references handed out stay valid as long as the library does.
 */
#include "engine/render/model_library.h"

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/scene/data_name.h"
#include "engine/scene/scene_library.h"

namespace eng {

namespace {
// Rounds to the nearest multiple of step, but not below one step: 7.3 with step 0.5 gives 7.5, and
// 0.1 gives 0.5. The lower limit keeps placing() from dividing by zero.
float quantise(float v, float step) { return std::max(step, std::round(std::fabs(v) / step) * step); }
}  // namespace

ModelLibrary::ModelLibrary(std::vector<std::string> folders) : folders_(std::move(folders)) {}

const Model* ModelLibrary::find(const std::string& name) {
  if (auto it = models_.find(name); it != models_.end()) return it->second.get();
  if (missing_.count(name)) return nullptr;
  if (!isDataName(name)) {
    logError("MeshRenderer mesh \"", name, "\" is not a model name (letters, digits and '/' between names, ",
             "inside the models folder); it is not drawn");
    missing_.insert(name);
    return nullptr;
  }
  // Files come before built-in shapes, so a box.json replaces the built-in box. A file that fails
  // to parse ends the search; later folders are not tried.
  for (const std::string& folder : folders_) {
    std::string path = folder + "/" + name + ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    nlohmann::json doc;
    std::string error;
    auto model = std::make_unique<Model>();
    if (!readJsonFile(path, doc, error) || !parseModel(doc, path, *model, error)) {
      logError("model \"", name, "\" is not drawn: ", error);
      missing_.insert(name);
      return nullptr;
    }
    model->name = name;
    return models_.emplace(name, std::move(model)).first->second.get();
  }
  Shape shape;
  if (shapeFromName(name, shape)) {
    auto model = std::make_unique<Model>();
    model->name = name;
    model->builtin = true;
    ModelPart part;
    part.name = "body";
    ModelPrimitive prim;
    prim.params.shape = shape;
    part.primitives.push_back(prim);
    model->parts.push_back(part);
    return models_.emplace(name, std::move(model)).first->second.get();
  }
  std::string where;
  for (auto& f : folders_) where += (where.empty() ? "" : ", ") + f;
  logError("MeshRenderer mesh \"", name, "\" is neither a model file (", name, ".json in ", where,
           ") nor a built-in shape (box, cylinder, cone, sphere, wedge, quad, arch); it is not drawn");
  missing_.insert(name);
  return nullptr;
}

int ModelLibrary::addMesh(MeshData m) {
  // Must be counted before m is moved from on the next line. Both vectors grow together, so one id
  // indexes both.
  triangles_.push_back(static_cast<uint32_t>(m.indices.size() / 3));
  meshes_.push_back(std::make_unique<MeshData>(std::move(m)));
  return static_cast<int>(meshes_.size()) - 1;
}

void ModelLibrary::releaseVertices(int id) {
  MeshData& m = *meshes_[static_cast<size_t>(id)];
  // Swapping with an empty temporary gives the memory back, which clear() would not. The cached
  // sets keep the id, so the mesh is not rebuilt.
  std::vector<MeshVertex>().swap(m.vertices);
  std::vector<uint32_t>().swap(m.indices);
}

void ModelLibrary::warnPaletteOnce(const Model& model, const std::string& palette) {
  if (paletteWarnings_.insert(model.name + "|" + palette).second)
    logWarning("model \"", model.name, "\" has no palette \"", palette, "\"; drawing it with \"", model.defaultPalette,
               "\"");
}

const ModelLibrary::Meshes& ModelLibrary::meshesFor(const Model& model, const std::string& palette, Vec3 size,
                                                     Detail detail) {
  std::string key = model.name + "|" + palette + (detail == Detail::Far ? "|far" : "");
  Vec3 baked{1, 1, 1};
  if (model.generator) {
    baked = {1, 1, quantise(size.z, 0.5f)};
    key += "|L" + std::to_string(baked.z);
  } else if (model.builtin && std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}) > model.maxCell) {
    // Nearby sizes share one mesh, and placing() makes up the difference: a length of 10.1 is
    // baked as 10 and scaled by 1.01. Smaller built-in shapes all use the unit mesh.
    baked = {quantise(size.x, 0.25f), quantise(size.y, 0.25f), quantise(size.z, 0.25f)};
    key += "|S" + std::to_string(baked.x) + "," + std::to_string(baked.y) + "," + std::to_string(baked.z);
  }
  if (auto it = meshSets_.find(key); it != meshSets_.end()) return it->second;

  Meshes set;
  set.bakedScale = baked;
  bool first = true;
  auto take = [&](MeshData m) {
    // The first mesh replaces the initial bounds, so the default box is not merged in.
    set.bounds = first ? m.bounds : set.bounds.merged(m.bounds);
    first = false;
    set.partMeshes.push_back(addMesh(std::move(m)));
  };
  if (model.generator) {
    take(model.generator(baked.z, detail));
  } else if (model.builtin) {
    // Sized on a copy, because the cached model is shared by renderers of other sizes.
    Model sized = model;
    sized.parts[0].primitives[0].params.size = baked;
    take(buildPartMesh(sized, 0, palette, detail));
  } else {
    for (size_t i = 0; i < model.parts.size(); ++i) take(buildPartMesh(model, i, palette, detail));
  }
  return meshSets_.emplace(key, std::move(set)).first->second;
}

}  // namespace eng
