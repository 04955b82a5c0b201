// Scene-wide drawing settings the game changes at run time: fog and the sky colour.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/render_lists.h"

namespace eng {

class Camera;

class RenderSettings {
 public:
  bool fog = false;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color fogColor{0.72f, 0.86f, 0.98f, 1};
  Color ambient{0.55f, 0.58f, 0.62f, 1};
  Vec4 curveOffset{};  // the world bend the track material carries ("_QOffset")
  // The live camera tagged "MainCamera", or null.
  Camera* mainCamera() const;
  // What the 3D pass draws: the shown renderers and labels.
  RenderLists lists;

 private:
  mutable Ref<Camera> cached_;
};

}  // namespace eng
