#include "game/gameplay/CoinScript.h"

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/Tags.h"
#include "game/ui/hud/GamePlayManager.h"

namespace game {

void CoinScript::start() { moveCoinTowardsPlayer = false; }

void CoinScript::lateUpdate() {
  float dt = eng::deltaTime();
  transform().rotateSelf({0, kSpinDegreesPerSecond * dt, 0});
  if (!moveCoinTowardsPlayer) return;
  GamePlayManager* gpm = GamePlayManager::instance();
  eng::Object* runner = gpm ? gpm->player.get() : nullptr;
  if (!runner) return;
  transform().setPosition(eng::Vec3::moveTowards(transform().position(), runner->transform().position(), speed * dt));
}

// A reused coin starts still.
void CoinScript::onDisable() { moveCoinTowardsPlayer = false; }

void CoinScript::onTriggerEnter(eng::Collider& other) {
  if (other.object().tag() != tags::kCoinCollector) return;
  PlayerPowerManager* power = PlayerPowerManager::instance();
  if (power && power->isMagnetEnabled) moveCoinTowardsPlayer = true;
}

}  // namespace game
