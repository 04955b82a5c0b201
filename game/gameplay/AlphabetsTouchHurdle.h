// On letters: a letter placed inside a train hops up and forward, again each physics step
// while it still overlaps that train, until it is clear.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"

namespace game {

class AlphabetsTouchHurdle : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
  void fixedUpdate() override;
  // A letter switched off (collected, or back in its pool) forgets the train it hopped over.
  void onDisable() override { train_ = {}; }

 private:
  void hop();
  eng::Ref<eng::Collider> train_;  // the train being hopped over
};

}  // namespace game
