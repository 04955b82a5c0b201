// On mud patches: clears the first coin that overlaps the patch and pushes pickups clear.
#pragma once

#include "engine/core/object.h"

namespace game {

class MudHurdles : public eng::Component {
 public:
  // The patch needs a body of its own to meet coins and pickups, which have none.
  void onEnable() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  // The body goes only at the end of the frame, so later coins of the same physics step
  // would still reach the patch: this keeps it to the first.
  bool coinCleared_ = false;
};

}  // namespace game
