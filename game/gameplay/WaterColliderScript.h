// On water patches: obstacles and power-ups overlapping the water are removed, coins are
// lifted so that their row arcs over it.
#pragma once

#include "engine/core/object.h"

namespace game {

class WaterColliderScript : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
