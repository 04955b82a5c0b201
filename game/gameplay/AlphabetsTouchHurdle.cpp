#include "game/gameplay/AlphabetsTouchHurdle.h"

#include "engine/physics/colliders.h"
#include "game/gameplay/Tags.h"

namespace game {

void AlphabetsTouchHurdle::onTriggerEnter(eng::Collider& other) {
  if (other.object().tag() == tags::kTrain) transform().translate({0, 2, 4});
}

}  // namespace game
