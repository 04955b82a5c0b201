// The game's single entry point for ads. Screens request a full-screen ad by placement and
// show or hide the banner through the static operations; the manager keeps the configured
// network entries in priority order, initialises them, remembers which entry has an ad
// ready and shows the first ready one. One instance lives for the whole run of the app,
// kept across scene loads; ads-free mode is stored under "AdsManager_IsAdsFree".
//
// Every log line goes through LogDebug, prefixed "AdsManagerX >> ", and only while the
// scene's showDebugLogs is on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "game/ads/AdEnums.h"
#include "game/ads/BaseAdNetwork.h"

namespace game {

class AdsManager : public eng::Component, public eng::Singleton<AdsManager, eng::InstanceLookup::ClaimedOnly> {
 public:
  static void describe(eng::TypeBuilder<AdsManager>& t);
  static constexpr const char* kAdsFreeKey = "AdsManager_IsAdsFree";
  static constexpr const char* kLogPrefix = "AdsManagerX >> ";

  // Scene values. Only the Android pair of lists is read.
  bool showDebugLogs = false;
  eBannerAdPosition bannerAdPosition = eBannerAdPosition::TOP;
  std::vector<eng::Ref<BaseAdNetwork>> androidBannerAds;
  std::vector<eng::Ref<BaseAdNetwork>> androidInterstitialAds;
  std::vector<eng::Ref<BaseAdNetwork>> iOSBannerAds;
  std::vector<eng::Ref<BaseAdNetwork>> iOSInterstitialAds;
  std::vector<eng::Ref<BaseAdNetwork>> WP8BannerAds;
  std::vector<eng::Ref<BaseAdNetwork>> WP8InterstitialAds;

  // The lists in use, sorted by priority; interstitialAds holds every full-screen entry
  // (interstitials and rewarded videos).
  static std::vector<eng::Ref<BaseAdNetwork>> bannerAds;
  static std::vector<eng::Ref<BaseAdNetwork>> interstitialAds;
  static eBannerAdPosition bannerAdGravity;
  static eGameStates gameState;      // the placement of the latest request
  static eGameStates lastGameState;  // the placement of the request before it
  static eAdsNetwork activeBannerAd;  // the network whose banner is in use
  static bool isAdsFreeEnabled;
  static bool isSuperCrossPromoEnabled;  // carried, not acted on
  static bool isdebugEnabled;

  static void ShowGameStateAd(eGameStates placement);
  static void ShowBannerAd();
  static void HideBannerAd();
  static void SetInterstitialAdReady(eGameStates placement, eAdsNetwork network);
  static void SetBannerAdFailed(eGameStates placement, eAdsNetwork network);
  static void SetAdsFreeModeEnabled();

  static bool IsAdsFree() { return isAdsFreeEnabled; }
  static void IsAdsFree(bool on) { isAdsFreeEnabled = on; }
  static bool IsSuperCrossPromo() { return isSuperCrossPromoEnabled; }
  static void IsSuperCrossPromo(bool on) { isSuperCrossPromoEnabled = on; }
  // The live manager; found in the scene on first use and then kept across scene loads.
  static AdsManager* instance();

  static std::string GetAdNetworkName(eAdsNetwork network);
  static std::string GetAdTypeName(eAdsType type);
  static std::string GetGameStateName(eGameStates placement);

  static void LogDebug(const std::string& message);
  static void LogErrorDebug(const std::string& message);
  static void LogMessage(const std::string& message);

  // Rewards are granted by the requesting screens themselves.
  void RewardUser() {}

  void awake() override;
  void start() override;

  // For the runner's dump: full-screen requests since the last take.
  struct Request {
    eGameStates placement = eGameStates::NONE;
    eAdsNetwork shownBy = eAdsNetwork::NONE;  // NONE when no entry was ready
  };
  static std::vector<Request> takeRequests();
  // Every static back to its launch value (each new engine is a new launch).
  static void resetStatics();

  // Handlers bound by name (buttons); the placement is its number.
  void ShowGameStateAdClicked(int placement) { ShowGameStateAd(static_cast<eGameStates>(placement)); }
  void ShowBannerAdClicked() { ShowBannerAd(); }
  void HideBannerAdClicked() { HideBannerAd(); }

 private:
  static void SortAdPriorities(std::vector<eng::Ref<BaseAdNetwork>>& ads);
  static void CheckIsAdsFreeEnabled();
  static void InitAdNetworks();
  static void ShowAds();
  static void ShowInterstitialAd();

  static std::vector<Request> requests_;
};

}  // namespace game
