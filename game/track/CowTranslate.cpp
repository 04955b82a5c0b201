/*
 * Shifts its object each frame by speed times the frame time, so the pace does not depend on the
 * frame rate.
 */
#include "game/track/CowTranslate.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

void CowTranslate::update() {
  eng::Transform& t = transform();
  t.translate(t.transformDirection({0, 0, -1}) * (static_cast<float>(speed) * eng::deltaTime()));
}

void CowTranslate::describe(eng::TypeBuilder<CowTranslate>& t) {
  t.field("speed", &CowTranslate::speed);
}

}  // namespace game
