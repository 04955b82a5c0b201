// The ad network adapter of the game: one entry of the ad manager's lists, driving the ad
// SDK for its configured ad type, and turning the SDK's events into the manager's two
// reports (an ad of a placement is ready; a banner failed to load).
//
// The application key comes from the scene's androidID, or, when the scene leaves it
// empty, from the "ads.appKey" setting.
#pragma once

#include <string>

#include "game/ads/BaseAdNetwork.h"

namespace game {

class IronSourceMethods : public BaseAdNetwork {
 public:
  static void describe(eng::TypeBuilder<IronSourceMethods>& t);
  static constexpr const char* AD_TAG = "IronSource >> ";
  static constexpr eAdsNetwork adNetwork = eAdsNetwork::IRONSOURCE;

  std::string androidID;
  std::string iOSID;  // not read on this platform
  std::string WP8ID;  // not read on this platform
  std::string id;     // the key in use

  void InitNetwork() override;
  void ShowAd() override;
  void HideAd() override;
  eAdsNetwork GetAdNetworkInfo() override { return adNetwork; }

  // A rewarded video closed: tell the ad manager (which grants nothing itself).
  void RewardUser();

  void onApplicationPause(bool paused) override;

 private:
  void subscribeRewardedVideo();
  void subscribeInterstitial();
  void subscribeBanner();
};

}  // namespace game
