// Text standing in the 3D world (the day's letters on the track): drawn with the UI font,
// bent and fogged like the meshes around it. A billboard label always faces the camera;
// otherwise it lies in its object's x-y plane, readable from behind (from -z).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Label3D : public Component {
 public:
  std::string text;
  float size = 2;  // world units per em
  Color color{1, 0.85f, 0.2f, 1};
  bool billboard = true;
  bool bold = true;
  bool outline = true;
  std::string material = "default";  // its "_QOffset" bends the label like the track

  void onEnable() override;
  void onDisable() override;

 private:
  int listIndex_ = -1;  // in the render lists while active and enabled
};

void registerLabel3D();

}  // namespace eng
