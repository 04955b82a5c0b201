#include "game/gameplay/UnicornRiders.h"

#include "game/gameplay/PlayerPowerManager.h"

namespace game {

void UnicornRiders::lateUpdate() {
  eng::Object* r = riders.get();
  if (!r) return;
  PlayerPowerManager* power = PlayerPowerManager::instance();
  bool on = power && power->isUnicornRunPower && !power->isJetpackEnabled;
  if (r->activeSelf() != on) r->setActive(on);
}

}  // namespace game
