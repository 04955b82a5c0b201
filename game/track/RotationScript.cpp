/*
 * Keeps its transform from start and turns it on each fixedUpdate while rotate is set; clearing
 * rotate stops it at its current angle.
 */
#include "game/track/RotationScript.h"

#include "engine/core/registry.h"

namespace game {

void RotationScript::start() { myTransform_ = &transform(); }

void RotationScript::fixedUpdate() {
  if (rotate && myTransform_) myTransform_->rotateSelf({0, 0, speed});
}

void RotationScript::describe(eng::TypeBuilder<RotationScript>& t) {
  t.field("rotate", &RotationScript::rotate)
      .field("speed", &RotationScript::speed);
}

}  // namespace game
