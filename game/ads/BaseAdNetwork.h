// The base of the ad network adapters the ad manager drives. The base versions do nothing.
#pragma once

#include "engine/core/object.h"
#include "game/ads/AdNetworkInfo.h"

namespace game {

class BaseAdNetwork : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<BaseAdNetwork>& t);
  AdNetworkInfo configuration;

  virtual void InitNetwork() {}
  virtual void ShowAd() {}
  virtual void HideAd() {}
  // The adapter's network id.
  virtual eAdsNetwork GetAdNetworkInfo() { return eAdsNetwork::NONE; }
};

}  // namespace game
