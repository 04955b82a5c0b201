#include "game/gameplay/AlphabetsTouchHurdle.h"

#include "game/gameplay/Tags.h"

namespace game {

void AlphabetsTouchHurdle::hop() { transform().translate({0, 2, 4}); }

void AlphabetsTouchHurdle::onTriggerEnter(eng::Collider& other) {
  if (other.object().tag() != tags::kTrain) return;
  train_ = eng::Ref<eng::Collider>(&other);
  hop();
}

// A train is taller than one hop: the contact stays the same one while the letter is still
// inside, so the hops go on from here.
void AlphabetsTouchHurdle::fixedUpdate() {
  eng::Collider* train = train_.get();
  if (!train) return;
  eng::Collider* own = object().getComponent<eng::Collider>();
  if (own && train->object().activeInHierarchy() && own->bounds().overlaps(train->bounds()))
    hop();
  else
    train_ = {};
}

}  // namespace game
