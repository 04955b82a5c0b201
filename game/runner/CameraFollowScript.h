// Keeps the camera at its starting offset behind the runner. Sideways and, in the air,
// vertically it eases towards the runner, so lane changes and short hops barely move the
// view; on the ground and with the jetpack its height follows at up to 50 units/s.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class CameraFollowScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<CameraFollowScript>& t);
  static constexpr float kBaseHeightSpeed = 50;  // units/s

  eng::ObjRef target;
  float distance = 0;
  float height = 0;
  float currentHeight = 0;
  float horizontalSpeed = 2;  // per second
  float currentXPos = 0;
  float currentBaseHeight = 0;
  float baseHeight = 0;

  void awake() override;
  void lateUpdate() override;
};

}  // namespace game
