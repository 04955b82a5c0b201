// The configuration of one ad network entry: which placement it serves, with what kind of
// ad and at what priority (set in the scene), and whether an ad of it is ready.
#pragma once

#include "engine/core/registry.h"
#include "game/ads/AdEnums.h"

namespace game {

struct AdNetworkInfo {
  eGameStates showThisAdAt = eGameStates::NONE;
  eAdsNetworkType adNetworkType = eAdsNetworkType::MONETIZATION;  // carried, not acted on
  eAdsType adType = eAdsType::BANNER;
  int adPriority = 0;  // lower comes first
  bool adReady = false;
  bool adFailedToLoad = false;

  bool AdReady() const { return adReady; }
  void AdReady(bool ready) { adReady = ready; }
  bool AdFailedToLoad() const { return adFailedToLoad; }
  void AdFailedToLoad(bool failed) { adFailedToLoad = failed; }

  static void describe(eng::RecordFields<AdNetworkInfo>& f);
};

}  // namespace game
