/*
 * Clears one coin per enable from the patch, and shifts power-ups and letters 5 units along z
 * instead of removing them.
 */
#include "game/gameplay/MudHurdles.h"

#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "game/gameplay/Tags.h"

namespace game {

void MudHurdles::onEnable() {
  auto* body = object().getComponent<eng::Rigidbody>();
  // Needed again on each enable, because clearing a coin destroys the body. Kinematic keeps forces
  // from moving the patch.
  if (!body) body = object().addComponent<eng::Rigidbody>();
  body->isKinematic = true;
  coinCleared_ = false;
}

void MudHurdles::onTriggerEnter(eng::Collider& other) {
  eng::Object& o = other.object();
  const std::string& tag = o.tag();
  if (tag == tags::kCoin) {
    // Later coins stay where they are until the next enable.
    if (coinCleared_) return;
    coinCleared_ = true;
    o.setActive(false);
    // One coin per enable: the patch goes back to being static ground.
    if (auto* body = object().getComponent<eng::Rigidbody>()) eng::Engine::get().destroy(body);
  } else if (tag == tags::kDoubleCoin || tag == tags::kJatPackPower || tag == tags::kAlphabet ||
             tag == tags::kMagnetPower) {
    o.transform().translate({0, 0, 5});
  }
}

}  // namespace game
