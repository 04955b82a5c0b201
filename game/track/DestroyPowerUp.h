// The clean-up marker on a pickup: once the camera is past it, the pickup is destroyed.
#pragma once

#include "engine/core/object.h"

namespace game {

class DestroyPowerUp : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<DestroyPowerUp>& t);
  static constexpr double kCheckSeconds = 1;

  void start() override;
  void CheckForCameraPosition();
};

}  // namespace game
