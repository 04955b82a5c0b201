/*
 * Passes the start of a run on to the GamePlayManager and pays the free-coins reward in two steps:
 * the request raises rewardforCoinCheck, and the later reward call pays only if it finds that flag
 * raised.
 */
#include "game/ui/hud/Timer.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/GameStats.h"
#include "game/gameplay/RunAccess.h"
#include "game/ui/hud/GamePlayManager.h"

namespace game {

namespace {
constexpr int kFreeCoinsReward = 200;
}  // namespace

void Timer::awake() { claimInstance(); }

void Timer::StartTimer() {
  if (GamePlayManager* gpm = GamePlayManager::instance()) gpm->StartGame();
}

void Timer::disableAdsPopUp() { videoAdsPopUp.setActive(false); }

// A flag, not a count: two requests before one reward still pay 200 coins once, and a reward call
// without a request pays nothing.
void Timer::RewardedBtnClick() { rewardforCoinCheck = true; }

// One reward per request: the flag is spent with the coins.
void Timer::RewardAfterVideoForCoins() {
  if (!rewardforCoinCheck) return;
  rewardforCoinCheck = false;
  if (GameStats* stats = run::stats()) stats->addCoins(kFreeCoinsReward);
}

void Timer::describe(eng::TypeBuilder<Timer>& t) {
  t.field("videoAdsPopUp", &Timer::videoAdsPopUp)
      .field("rewardforCoinCheck", &Timer::rewardforCoinCheck)
      .method("StartTimer", &Timer::StartTimer)
      .method("disableAdsPopUp", &Timer::disableAdsPopUp)
      .method("RewardedBtnClick", &Timer::RewardedBtnClick)
      .method("RewardAfterVideoForCoins", &Timer::RewardAfterVideoForCoins);
}

}  // namespace game
