#include "game/track/SimpleTranslation.h"

#include "engine/core/engine.h"

namespace game {

void SimpleTranslation::update() { transform().translate(direction * (speed * eng::deltaTime())); }

}  // namespace game
