// The world bend of the track material ("_QOffset"), the same formula the vertex shader
// uses, for work on the CPU (culling, placing labels). In view space (camera looking down
// -z), a point d units ahead moves sideways by curve.x * d^2 and up by curve.y * d^2, so
// the track seems to curve away towards the horizon.
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace eng {

inline Vec3 bendViewPoint(Vec3 view, Vec2 curve) {
  float d = std::max(0.0f, -view.z);
  return {view.x + curve.x * d * d, view.y + curve.y * d * d, view.z};
}

}  // namespace eng
