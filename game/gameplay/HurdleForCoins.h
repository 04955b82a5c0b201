// On obstacles that must stay clear: coins, pickups and letters overlapping them go.
#pragma once

#include "engine/core/object.h"

namespace game {

class HurdleForCoins : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
