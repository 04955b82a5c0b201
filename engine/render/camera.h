// Cameras and renderers as data; the window's renderer draws what these describe.
#pragma once

#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  int cullingMask = -1;  // one bit per layer; -1 draws every layer
  Color backgroundColor{0.45f, 0.72f, 0.95f, 1};
};

// A shared material: every renderer that names it sees the same values.
struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  std::string mainTexture;
  std::map<std::string, Vec4, std::less<>> vectors;
  void setVector(const std::string& property, Vec4 v) { vectors[property] = v; }
  Vec4 getVector(const std::string& property) const {
    auto it = vectors.find(property);
    return it == vectors.end() ? Vec4{} : it->second;
  }
};

class MaterialLibrary {
 public:
  Material& get(const std::string& name);
  void clear() { materials_.clear(); }

 private:
  std::map<std::string, Material, std::less<>> materials_;
};
MaterialLibrary& materials();

// Draws one of the renderer's built-in shapes ("box", "cylinder", "coin", "girl", ...).
class MeshRenderer : public Component {
 public:
  std::string mesh = "box";
  std::string material = "default";
  Color color{1, 1, 1, 1};
  Vec3 size{1, 1, 1};
  bool visible = true;
  Material& sharedMaterial() const { return materials().get(material); }

  void onEnable() override;
  void onDisable() override;

 private:
  int listIndex_ = -1;  // in the render lists while active and enabled
};

void registerRenderTypes();

}  // namespace eng
