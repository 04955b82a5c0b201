#include "engine/scene/registry.h"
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
  r.add<BaseAdNetwork>("BaseAdNetwork").field("configuration", &BaseAdNetwork::configuration);
  r.add<IronSourceMethods>("IronSourceMethods")
      .base<BaseAdNetwork>()
      .field("androidID", &IronSourceMethods::androidID)
      .field("iOSID", &IronSourceMethods::iOSID)
      .field("WP8ID", &IronSourceMethods::WP8ID)
      .method("RewardUser", &IronSourceMethods::RewardUser);
  r.add<AdsManager>("AdsManager")
      .field("showDebugLogs", &AdsManager::showDebugLogs)
      .field("bannerAdPosition", &AdsManager::bannerAdPosition)
      .field("androidBannerAds", &AdsManager::androidBannerAds)
      .field("androidInterstitialAds", &AdsManager::androidInterstitialAds)
      .field("iOSBannerAds", &AdsManager::iOSBannerAds)
      .field("iOSInterstitialAds", &AdsManager::iOSInterstitialAds)
      .field("WP8BannerAds", &AdsManager::WP8BannerAds)
      .field("WP8InterstitialAds", &AdsManager::WP8InterstitialAds)
      .method("RewardUser", &AdsManager::RewardUser)
      .method("ShowGameStateAd", &AdsManager::ShowGameStateAdClicked)
      .method("ShowBannerAd", &AdsManager::ShowBannerAdClicked)
      .method("HideBannerAd", &AdsManager::HideBannerAdClicked);
}

}  // namespace game
