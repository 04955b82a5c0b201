#include "game/track/RotationScript.h"

namespace game {

void RotationScript::start() { myTransform_ = &transform(); }

void RotationScript::fixedUpdate() {
  if (rotate && myTransform_) myTransform_->rotateSelf({0, 0, speed});
}

}  // namespace game
