/*
 * Derives the riders' visibility each frame from the power flags, so no other code has to report a
 * change.
 */
#include "game/gameplay/UnicornRiders.h"

#include "engine/core/registry.h"
#include "game/gameplay/PlayerPowerManager.h"

namespace game {

void UnicornRiders::lateUpdate() {
  eng::Object* r = riders.get();
  if (!r) return;
  PlayerPowerManager* power = PlayerPowerManager::instance();
  bool on = power && power->isUnicornRunPower && !power->isJetpackEnabled;
  // Switches only on a change; without a PlayerPowerManager the riders are hidden.
  if (r->activeSelf() != on) r->setActive(on);
}

void UnicornRiders::describe(eng::TypeBuilder<UnicornRiders>& t) {
  t.field("riders", &UnicornRiders::riders);
}

}  // namespace game
