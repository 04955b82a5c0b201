/*
 * Spins each coin and pulls it to the runner. The trigger only raises a flag, when the coin
 * collector touches the coin with the magnet enabled; lateUpdate() then does the moving.
 */
#include "game/gameplay/CoinScript.h"

#include "engine/core/registry.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/Tags.h"
#include "game/ui/hud/GamePlayManager.h"

namespace game {

void CoinScript::start() { moveCoinTowardsPlayer = false; }

void CoinScript::lateUpdate() {
  float dt = eng::deltaTime();
  // Every coin turns by the same amount for the same frame time: work the turn out once.
  static float cachedDt = -1;
  static eng::Quat spin;
  // The initial -1 forces a first computation. A frame of 0.02 seconds gives a turn of 2.4
  // degrees.
  if (dt != cachedDt) {
    cachedDt = dt;
    spin = eng::Quat::axisAngle({0, 1, 0}, kSpinDegreesPerSecond * dt);
  }
  transform().setLocalRotation(transform().localRotation() * spin);
  if (!moveCoinTowardsPlayer) return;
  GamePlayManager* gpm = GamePlayManager::instance();
  eng::Object* runner = gpm ? gpm->player.get() : nullptr;
  // The flag stays set without a runner, so the pull resumes once there is one.
  if (!runner) return;
  // moveTowards() stops at the target, so a long frame cannot overshoot the runner.
  transform().setPosition(eng::Vec3::moveTowards(transform().position(), runner->transform().position(), speed * dt));
}

// A reused coin starts still.
void CoinScript::onDisable() { moveCoinTowardsPlayer = false; }

void CoinScript::onTriggerEnter(eng::Collider& other) {
  if (other.object().tag() != tags::kCoinCollector) return;
  PlayerPowerManager* power = PlayerPowerManager::instance();
  if (power && power->isMagnetEnabled) moveCoinTowardsPlayer = true;
}

void CoinScript::describe(eng::TypeBuilder<CoinScript>& t) {
  t.field("speed", &CoinScript::speed)
      .field("moveCoinTowardsPlayer", &CoinScript::moveCoinTowardsPlayer);
}

}  // namespace game
