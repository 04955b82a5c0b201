// On hurdles: coins and obstacles overlapping the hurdle are removed, pickups moved back.
#pragma once

#include "engine/core/object.h"

namespace game {

class TouchWithHurdle : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
