/*
 * Drives the ad SDK for one ad type per component, chosen by configuration.adType. InitNetwork
 * settles the key, starts the SDK for that unit and subscribes to its events; ShowAd and HideAd
 * then switch on the same type. SDK events come back through callbacks that hold a handle to the
 * component and report to AdsManager under the placement in configuration.showThisAdAt. A
 * std::exception from the SDK's init is logged and setup carries on.
 */
#include "game/ads/IronSourceMethods.h"

#include <exception>

#include "engine/adsdk/ad_sdk.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ad_sdk_access.h"
#include "game/core/GameSettings.h"

namespace game {

namespace {
namespace ads = eng::ads;

void logTag(const char* message) { AdsManager::LogDebug(std::string(IronSourceMethods::AD_TAG) + message); }

// The SDK's own reason goes next to the fixed crash line, which says only which unit failed.
void logCrash(const char* line, const std::exception& e) {
  eng::logError(line);
  eng::logInfo(IronSourceMethods::AD_TAG, "init error: ", e.what());
}
}  // namespace

void IronSourceMethods::InitNetwork() {
  // Settled before the switch, since each init call below passes id.
  id = androidID.empty() ? GameSettings::get().adAppKey : androidID;
  ads::AdSdk& sdk = adSdk();
  switch (configuration.adType) {
    case eAdsType::VIDEO:
      logTag("InitNetwork Video");
      try {
        sdk.init(id, {ads::kRewardedVideoUnit});
      } catch (const std::exception& e) {
        logCrash("IronSource Init Rewarded Crash", e);
      }
      subscribeRewardedVideo();
      break;
    case eAdsType::INTERSTITIAL:
      logTag("InitNetwork Interstitial");
      try {
        sdk.init(id, {ads::kInterstitialUnit});
        // Shares the try with init, so a throwing init skips the load, and a throwing load is
        // logged under the same crash line.
        sdk.loadInterstitial();
      } catch (const std::exception& e) {
        logCrash("IronSource Init Interstitial Crash", e);
      }
      subscribeInterstitial();
      break;
    case eAdsType::BANNER:
      logTag("InitNetwork Banner");
      try {
        sdk.init(id, {ads::kBannerUnit});
      } catch (const std::exception& e) {
        logCrash("IronSource Init Banner Crash", e);
      }
      // Subscribed before loadBanner, so a failed load already has a handler that can tell the
      // manager.
      subscribeBanner();
      sdk.loadBanner(ads::kBannerSize, AdsManager::bannerAdGravity == eBannerAdPosition::BOTTOM
                                           ? ads::BannerPosition::Bottom
                                           : ads::BannerPosition::Top);
      // Shown only on request.
      sdk.hideBanner();
      break;
  }
  sdk.validateIntegration();
  sdk.setAdaptersDebug(true);
}

void IronSourceMethods::subscribeRewardedVideo() {
  // The callbacks are handed to the SDK and may run after this component is gone, so they capture
  // a Ref instead of this; get() then yields null and the event is dropped.
  const eng::Ref<IronSourceMethods> self(this);
  ads::RewardedVideoEvents events;
  events.availabilityChanged = [self](bool) {
    IronSourceMethods* me = self.get();
    if (!me) return;
    eng::logInfo("HandleRewardBasedVideoLoaded event received.");
    // Whatever the new availability: the show request checks the SDK again.
    AdsManager::SetInterstitialAdReady(me->configuration.showThisAdAt, adNetwork);
  };
  events.closed = [self] {
    if (IronSourceMethods* me = self.get()) me->RewardUser();
  };
  adSdk().subscribe(std::move(events));
}

void IronSourceMethods::subscribeInterstitial() {
  const eng::Ref<IronSourceMethods> self(this);
  ads::InterstitialEvents events;
  events.ready = [self] {
    IronSourceMethods* me = self.get();
    if (!me) return;
    logTag("InterstitialAdLoaded event received.");
    AdsManager::SetInterstitialAdReady(me->configuration.showThisAdAt, adNetwork);
  };
  // Each close requests the next interstitial, so another ShowAd has something to show; the chain
  // ends once the component is gone.
  events.closed = [self] {
    if (self.get()) adSdk().loadInterstitial();
  };
  adSdk().subscribe(std::move(events));
}

void IronSourceMethods::subscribeBanner() {
  const eng::Ref<IronSourceMethods> self(this);
  ads::BannerEvents events;
  // Banners report only a failed load: the SDK's description goes to the debug log, the placement
  // and network to the manager.
  events.loadFailed = [self](const ads::AdError& error) {
    IronSourceMethods* me = self.get();
    if (!me) return;
    AdsManager::LogDebug(std::string(AD_TAG) + "Banner Failed to load: " + error.description);
    AdsManager::SetBannerAdFailed(me->configuration.showThisAdAt, adNetwork);
  };
  adSdk().subscribe(std::move(events));
}

void IronSourceMethods::ShowAd() {
  ads::AdSdk& sdk = adSdk();
  switch (configuration.adType) {
    case eAdsType::VIDEO:
      logTag("ShowAd Video");
      // Asked again at show time, as an earlier ready report may no longer hold; with no video on
      // hand nothing is shown.
      if (sdk.isRewardedVideoAvailable()) sdk.showRewardedVideo();
      break;
    case eAdsType::INTERSTITIAL:
      logTag("ShowAd Interstitial");
      if (sdk.isInterstitialReady()) sdk.showInterstitial();
      break;
    case eAdsType::BANNER:
      logTag("ShowAd Banner");
      sdk.displayBanner();
      break;
  }
}

// Only a banner can be taken down from here; for the other two types the request is just logged.
void IronSourceMethods::HideAd() {
  switch (configuration.adType) {
    case eAdsType::BANNER:
      logTag("HideAd Banner");
      adSdk().hideBanner();
      break;
    case eAdsType::INTERSTITIAL:
      logTag("HideAd Interstitial");
      break;
    case eAdsType::VIDEO:
      logTag("HideAd Video");
      break;
  }
}

// Looks the manager up at each call, so no pointer is kept across scene changes; without a manager
// nothing is reported.
void IronSourceMethods::RewardUser() {
  if (AdsManager* manager = eng::Engine::get().findObjectOfType<AdsManager>()) manager->RewardUser();
}

void IronSourceMethods::onApplicationPause(bool paused) { adSdk().onApplicationPause(paused); }

void IronSourceMethods::describe(eng::TypeBuilder<IronSourceMethods>& t) {
  t.base<BaseAdNetwork>()
      .field("androidID", &IronSourceMethods::androidID)
      .field("iOSID", &IronSourceMethods::iOSID)
      .field("WP8ID", &IronSourceMethods::WP8ID)
      .method("RewardUser", &IronSourceMethods::RewardUser);
}

}  // namespace game
