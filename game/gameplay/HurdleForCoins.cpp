/*
 * Switches off coins, pickups and letters that enter the trigger; they are deactivated, not
 * destroyed, and other tags are ignored.
 */
#include "game/gameplay/HurdleForCoins.h"

#include "engine/physics/colliders.h"
#include "game/gameplay/Tags.h"

namespace game {

void HurdleForCoins::onTriggerEnter(eng::Collider& other) {
  eng::Object& o = other.object();
  const std::string& tag = o.tag();
  if (tag == tags::kCoin || tag == tags::kDoubleCoin || tag == tags::kJatPackPower || tag == tags::kMagnetPower ||
      tag == tags::kAlphabet)
    o.setActive(false);
}

}  // namespace game
