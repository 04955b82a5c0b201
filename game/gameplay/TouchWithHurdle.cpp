/*
 * Keeps a hurdle's space free as objects enter its trigger, acting by tag; tags not listed, such
 * as the tunnel's, are left alone.
 */
#include "game/gameplay/TouchWithHurdle.h"

#include "engine/physics/colliders.h"
#include "game/gameplay/Tags.h"

namespace game {

void TouchWithHurdle::onTriggerEnter(eng::Collider& other) {
  eng::Object& o = other.object();
  const std::string& tag = o.tag();
  if (tag == tags::kCoin || tag == tags::kLargeBarigade || tag == tags::kTrain || tag == tags::kSmallBarigade) {
    o.setActive(false);
  } else if (tag == tags::kDoubleCoin || tag == tags::kJatPackPower || tag == tags::kAlphabet ||
             tag == tags::kMagnetPower) {
    // Pickups are kept for the player, 4 units back in z.
    o.transform().translate({0, 0, -4});
  }
}

}  // namespace game
