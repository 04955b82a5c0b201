// Spins about its own z axis by a fixed angle each physics step (windmill sails, wheels).
#pragma once

#include "engine/core/object.h"

namespace game {

class RotationScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<RotationScript>& t);
  bool rotate = false;
  float speed = 1;  // degrees per physics step

  void start() override;
  void fixedUpdate() override;

 private:
  eng::Transform* myTransform_ = nullptr;
};

}  // namespace game
