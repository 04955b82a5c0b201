/*
 * Clears a water patch by tag as objects enter its trigger; letters and tunnels are not listed and
 * stay.
 */
#include "game/gameplay/WaterColliderScript.h"

#include "engine/physics/colliders.h"
#include "game/gameplay/Tags.h"

namespace game {

void WaterColliderScript::onTriggerEnter(eng::Collider& other) {
  eng::Object& o = other.object();
  const std::string& tag = o.tag();
  if (tag == tags::kSmallBarigade || tag == tags::kTrain || tag == tags::kLargeBarigade ||
      tag == tags::kJatPackPower || tag == tags::kDoubleCoin || tag == tags::kMagnetPower) {
    o.setActive(false);
  } else if (tag == tags::kCoin) {
    // Each entry adds 4 units of height, and the coin stays collectable.
    o.transform().translate({0, 4, 0});
  }
}

}  // namespace game
