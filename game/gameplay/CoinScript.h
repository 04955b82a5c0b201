// On every coin: spins it, and once the magnet's catch volume has met it, flies it to the
// runner until it is collected or returned to the pool.
#pragma once

#include "engine/core/object.h"

namespace game {

class CoinScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<CoinScript>& t);
  static constexpr float kSpinDegreesPerSecond = 120;

  float speed = 40;  // units per second while pulled
  bool moveCoinTowardsPlayer = false;

  void start() override;
  void lateUpdate() override;
  void onDisable() override;
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
