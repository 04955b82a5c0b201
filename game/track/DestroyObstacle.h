// The clean-up marker on a pooled obstacle or coin: once the camera is past it, the
// obstacle is deactivated, which hands it back to its pool.
#pragma once

#include "engine/core/object.h"

namespace game {

class DestroyObstacle : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<DestroyObstacle>& t);
  static constexpr double kFirstCheckSeconds = 1;
  static constexpr double kCheckSeconds = 2;

  void onEnable() override;
  void onDisable() override;
  void CheckForCameraPosition();
};

}  // namespace game
