// Hands the track curve to the shared track material (and to the render settings, so that
// every bent object agrees with the platforms).
#pragma once

#include "engine/core/object.h"

namespace game {

class SetShaderOffsets : public eng::Component {
 public:
  static constexpr const char* kCurveProperty = "_QOffset";

  void start() override;
};

}  // namespace game
