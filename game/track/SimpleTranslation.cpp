/*
 * Each frame shifts the object by direction times speed times the frame's seconds, so a direction
 * of length 2 doubles the drift.
 */
#include "game/track/SimpleTranslation.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

void SimpleTranslation::update() { transform().translate(direction * (speed * eng::deltaTime())); }

void SimpleTranslation::describe(eng::TypeBuilder<SimpleTranslation>& t) {
  t.field("direction", &SimpleTranslation::direction)
      .field("speed", &SimpleTranslation::speed);
}

}  // namespace game
