/*
 * Adds the ad component types to the engine's registry under their class names; a static flag
 * turns repeated calls into no-ops.
 */
#include "engine/core/registry.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BaseAdNetwork.h"
#include "game/ads/IronSourceMethods.h"
#include "game/game_types.h"

namespace game {

void registerAdsTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = eng::Registry::get();
  r.add<BaseAdNetwork>("BaseAdNetwork");
  r.add<IronSourceMethods>("IronSourceMethods");
  r.add<AdsManager>("AdsManager");
}

}  // namespace game
