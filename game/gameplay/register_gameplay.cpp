/*
 * Enters ten gameplay types into the engine's registry. The one function fetches the shared
 * Registry once and adds each type under a string that repeats its class name. The compiler does
 * not compare string with class, so a rename must change both, and each type's header must be
 * included here.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/gameplay/AlphabetsTouchHurdle.h"
#include "game/gameplay/CoinScript.h"
#include "game/gameplay/HurdleForCoins.h"
#include "game/gameplay/MudHurdles.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/RunnerEffect.h"
#include "game/gameplay/TouchWithHurdle.h"
#include "game/gameplay/UnicornRiders.h"
#include "game/gameplay/WaterColliderScript.h"

namespace game {

void registerGameplayTypes() {
  auto& r = eng::Registry::get();
  r.add<PlayerCollisionDetector>("PlayerCollisionDetector");
  r.add<MudHurdles>("MudHurdles");
  r.add<WaterColliderScript>("WaterColliderScript");
  r.add<TouchWithHurdle>("TouchWithHurdle");
  r.add<AlphabetsTouchHurdle>("AlphabetsTouchHurdle");
  r.add<HurdleForCoins>("HurdleForCoins");
  r.add<PlayerPowerManager>("PlayerPowerManager");
  r.add<CoinScript>("CoinScript");
  r.add<UnicornRiders>("UnicornRiders");
  r.add<RunnerEffect>("RunnerEffect");
}

}  // namespace game
