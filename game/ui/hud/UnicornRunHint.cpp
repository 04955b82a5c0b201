#include "game/ui/hud/UnicornRunHint.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/gameplay/PlayerPowerManager.h"

namespace game {

namespace {
bool hasUnicornRun() {
  GameManager* gm = GameManager::Instance();
  GameStats* stats = gm ? gm->stats() : nullptr;
  return stats && stats->UnicornPurchase() >= 1;
}
}  // namespace

// Counted in frames shown rather than by a timed call: the menu manager wakes the HUD once at
// scene start, and a call scheduled then would hide the hint before the run begins.
void UnicornRunHint::onEnable() { shownSeconds_ = 0; }

void UnicornRunHint::update() {
  shownSeconds_ += eng::deltaTime();
  PlayerPowerManager* power = PlayerPowerManager::instance();
  if (shownSeconds_ >= showSeconds || !hasUnicornRun() || (power && power->isUnicornRunPower)) Hide();
}

void UnicornRunHint::Hide() { object().setActive(false); }

void UnicornRunHint::describe(eng::TypeBuilder<UnicornRunHint>& t) {
  t.field("showSeconds", &UnicornRunHint::showSeconds).method("Hide", &UnicornRunHint::Hide);
}

}  // namespace game
