#include "game/track/UpperCoinsScript.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "game/track/ObjectPoolingManager.h"

namespace game {

namespace {
bool jetpackOn() {
  PlayerPowerManager* p = PlayerPowerManager::instance();
  return p && p->isJetpackEnabled;
}
}  // namespace

void UpperCoinsScript::awake() { claimInstance(); }

int UpperCoinsScript::lineLength(float seconds) {
  // Single-precision on purpose: the line's length follows the float sums exactly.
  float whole = static_cast<float>(static_cast<int>(seconds));
  return static_cast<int>(8.0f * whole + seconds);
}

float UpperCoinsScript::getCoinXPos(float x) const {
  GameManager* gm = GameManager::Instance();
  if (!gm) return x;
  if (x != 0) return gm->lanePosition(1);
  return eng::rng().range(0, 2) == 1 ? gm->lanePosition(2) : gm->lanePosition(0);
}

eng::Routine UpperCoinsScript::CreateJetpackCoins() {
  GameManager* gm = GameManager::Instance();
  PlayerScript* runner = PlayerScript::instance();
  if (!gm || !runner) {
    eng::logWarning("UpperCoinsScript: no GameManager or runner; no air coins");
    co_return;
  }
  float seconds = static_cast<float>(gm->powerDuration) + eng::Engine::get().store().getFloat("Flying", 0.0f);
  gm->numberOfUpperCoins = lineLength(seconds);
  int count = 0;
  float x = gm->lanePosition(runner->currentLane);
  float z = runner->transform().position().z + kLineAheadOfRunner;
  while (count < gm->numberOfUpperCoins) {
    if (!jetpackOn()) co_return;
    ++count;
    if (count % kCoinsPerLaneSegment == 0) x = getCoinXPos(x);
    z += gm->gapBetweenCoins;
    ObjectPoolingManager* m = ObjectPoolingManager::instance();
    eng::Object* coin = m && m->coinPool ? m->coinPool.get()->GetObject() : nullptr;
    if (coin) {
      UpperCoinList.push_back(coin->ref());
      coin->transform().setPosition({x, gm->jetPackHeight, z});
      laidAt_.push_back(coin->transform().position());
      coin->setActive(true);
    }
    co_await eng::WaitSeconds{kSecondsPerCoin};
    // The scene may have gone on without us (a reload ends the routine with the object).
    gm = GameManager::Instance();
    if (!gm) co_return;
  }
}

void UpperCoinsScript::ResetCoins() { invoke("Reset", kResetDelaySeconds); }

void UpperCoinsScript::Reset() {
  // A coin collected in flight went back to the pool and may stand in a row ahead by now:
  // only a coin still where the line put it belongs to the line.
  for (size_t i = 0; i < UpperCoinList.size(); ++i)
    if (eng::Object* o = UpperCoinList[i].get())
      if (i >= laidAt_.size() || o->transform().position() == laidAt_[i]) o->setActive(false);
  UpperCoinList.clear();
  laidAt_.clear();
}

void UpperCoinsScript::describe(eng::TypeBuilder<UpperCoinsScript>& t) {
  t.method("ResetCoins", &UpperCoinsScript::ResetCoins)
      .method("Reset", &UpperCoinsScript::Reset)
      .routine("CreateJetpackCoins", &UpperCoinsScript::CreateJetpackCoins);
}

}  // namespace game
