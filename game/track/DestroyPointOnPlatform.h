// The marker near a platform's far end: once the camera is past it, the platform goes to
// the front of the chain.
#pragma once

#include "engine/core/object.h"

namespace game {

class DestroyPointOnPlatform : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<DestroyPointOnPlatform>& t);
  static constexpr double kCheckSeconds = 1;

  void start() override;
  void CheckForCameraPosition();
};

}  // namespace game
