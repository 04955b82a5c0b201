/*
 * Chooses and shows ads from static lists that start fills from the scene's Android lists, sorted
 * by priority. A full-screen request is recorded first, then the first ready entry for its
 * placement is shown and marked as used until SetInterstitialAdReady marks it again. Banners work
 * through activeBannerAd instead: one network is active at a time, and SetBannerAdFailed moves on
 * to the next entry. The ads-free flag, read from the store before the networks are initialised,
 * stops initialisation and showing but not the recording of requests.
 */
#include "game/ads/AdsManager.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"

namespace game {

std::vector<eng::Ref<BaseAdNetwork>> AdsManager::bannerAds;
std::vector<eng::Ref<BaseAdNetwork>> AdsManager::interstitialAds;
eBannerAdPosition AdsManager::bannerAdGravity = eBannerAdPosition::TOP;
eGameStates AdsManager::gameState = eGameStates::NONE;
eGameStates AdsManager::lastGameState = eGameStates::NONE;
eAdsNetwork AdsManager::activeBannerAd = eAdsNetwork::NONE;
bool AdsManager::isAdsFreeEnabled = false;
bool AdsManager::isSuperCrossPromoEnabled = false;
bool AdsManager::isdebugEnabled = false;
std::vector<AdsManager::Request> AdsManager::requests_;

namespace {
// Static state starts afresh with every engine (a new launch).
const bool kReset = [] {
  eng::registerStaticReset(&AdsManager::resetStatics);
  return true;
}();

// Bounds the request log for runs in which takeRequests is not called.
constexpr size_t kMaxRequests = 256;

// The live adapters of a scene list; a gone or unset entry is reported and left out.
std::vector<eng::Ref<BaseAdNetwork>> liveEntries(const std::vector<eng::Ref<BaseAdNetwork>>& list,
                                                 const char* listName) {
  std::vector<eng::Ref<BaseAdNetwork>> out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get())
      out.push_back(list[i]);
    else
      eng::logError("AdsManager: ", listName, "[", i, "] names no ad network adapter; the entry is skipped");
  }
  return out;
}
}  // namespace

// ---- names and logging ----

std::string AdsManager::GetAdNetworkName(eAdsNetwork network) {
  static const std::array<const char*, 8> kNames = {"AdMob",   "Chartboost", "HeyZap",   "Applovin",
                                                    "Revmob",  "PelagoAds",  "Facebook", "IronSource"};
  const int i = static_cast<int>(network);
  // NONE is 0 and has no name here, so names start at value 1: ADMOB = 1 reads index 0, while NONE
  // gives "Dummy".
  return i >= 1 && i <= 8 ? kNames[static_cast<size_t>(i - 1)] : "Dummy";
}

std::string AdsManager::GetAdTypeName(eAdsType type) {
  static const std::array<const char*, 3> kNames = {"Banner Ad", "Interstitial Ad", "Video Ad"};
  const int i = static_cast<int>(type);
  // Unlike the other two name lookups, this one starts at 0, because BANNER = 0 is a real type.
  return i >= 0 && i <= 2 ? kNames[static_cast<size_t>(i)] : "Dummy";
}

std::string AdsManager::GetGameStateName(eGameStates placement) {
  static const std::array<const char*, 4> kNames = {"Main Menu", "Game Play", "Game Over", "Incentive"};
  const int i = static_cast<int>(placement);
  return i >= 1 && i <= 4 ? kNames[static_cast<size_t>(i - 1)] : "Dummy";
}

void AdsManager::LogDebug(const std::string& message) {
  if (isdebugEnabled) eng::logInfo(kLogPrefix, message);
}

void AdsManager::LogErrorDebug(const std::string& message) {
  if (isdebugEnabled) eng::logError(kLogPrefix, message);
}

void AdsManager::LogMessage(const std::string&) {}

// ---- lifetime ----

AdsManager* AdsManager::instance() {
  // Covers calls made before awake has claimed an instance. Claiming the found manager here means
  // its own awake later sees itself as the live one and does nothing more about it. The result is
  // null when there is no manager to find.
  if (AdsManager* live = claimedInstance()) return live;
  AdsManager* found = eng::Engine::get().findObjectOfType<AdsManager>();
  if (found) {
    claimInstance(found);
    eng::Engine::get().dontDestroyOnLoad(&found->object());
  }
  return found;
}

void AdsManager::awake() {
  isdebugEnabled = showDebugLogs;
  AdsManager* live = claimedInstance();
  if (!live) {
    claimInstance();
    eng::Engine::get().dontDestroyOnLoad(&object());
  } else if (live != this) {
    // The scene was loaded again: the manager of the first load stays.
    eng::Engine::get().destroy(&object());
  }
}

void AdsManager::start() {
  // The order matters: unset entries are filtered out before sorting, which dereferences each one,
  // and the ads-free flag is read before InitAdNetworks tests it.
  bannerAds = liveEntries(androidBannerAds, "androidBannerAds");
  interstitialAds = liveEntries(androidInterstitialAds, "androidInterstitialAds");
  bannerAdGravity = bannerAdPosition;
  isdebugEnabled = showDebugLogs;
  SortAdPriorities(bannerAds);
  SortAdPriorities(interstitialAds);
  CheckIsAdsFreeEnabled();
  InitAdNetworks();
}

void AdsManager::SortAdPriorities(std::vector<eng::Ref<BaseAdNetwork>>& ads) {
  // Neighbour swaps on a strictly lower priority only: equal priorities keep their order.
  if (ads.size() < 2) return;
  // Each pass carries the largest remaining priority to the end, so as many passes as entries are
  // enough: 3, 1, 2 becomes 1, 2, 3 in the first pass.
  for (size_t pass = 0; pass < ads.size(); ++pass)
    for (size_t i = 0; i + 1 < ads.size(); ++i)
      if (ads[i + 1].get()->configuration.adPriority < ads[i].get()->configuration.adPriority)
        std::swap(ads[i], ads[i + 1]);
}

void AdsManager::CheckIsAdsFreeEnabled() {
  // Only a stored 1 turns ads off; a missing key reads as 0 and leaves them on.
  isAdsFreeEnabled = eng::Engine::get().store().getInt(kAdsFreeKey, 0) == 1;
  if (isAdsFreeEnabled) LogDebug("IsAdsFree Enabled!");
}

void AdsManager::InitAdNetworks() {
  if (isAdsFreeEnabled) return;
  LogDebug("Initializing Ads!");
  // Only the banner with the lowest priority number is initialised now; the others wait until
  // SetBannerAdFailed reaches them.
  if (!bannerAds.empty()) {
    if (BaseAdNetwork* first = bannerAds.front().get()) {
      first->InitNetwork();
      activeBannerAd = first->GetAdNetworkInfo();
    }
  }
  // Loops over a copy, so the iteration stays valid even if an adapter's InitNetwork leads to a
  // change of the static list.
  for (const auto& entry : std::vector<eng::Ref<BaseAdNetwork>>(interstitialAds)) {
    BaseAdNetwork* ad = entry.get();
    if (!ad) continue;
    LogDebug("Initializing Interstitial Ads of " + GetAdNetworkName(ad->GetAdNetworkInfo()));
    ad->InitNetwork();
  }
}

// ---- full-screen ads ----

void AdsManager::ShowGameStateAd(eGameStates placement) {
  LogDebug(std::string("ShowGameStateAd called for State = ") + eng::enumName(placement));
  lastGameState = gameState;
  gameState = placement;
  // At 256 entries the oldest is dropped to make room for the new one.
  if (requests_.size() >= kMaxRequests) requests_.erase(requests_.begin());
  // Added before ShowAds so that ShowInterstitialAd can fill in shownBy on the last entry. In
  // ads-free mode nothing is shown and it stays NONE.
  requests_.push_back({placement, eAdsNetwork::NONE});
  ShowAds();
}

void AdsManager::ShowAds() {
  if (isAdsFreeEnabled) return;
  ShowInterstitialAd();
}

void AdsManager::ShowInterstitialAd() {
  LogDebug(std::string("ShowInterstitialAd called for State = ") + eng::enumName(gameState));
  for (const auto& entry : std::vector<eng::Ref<BaseAdNetwork>>(interstitialAds)) {
    BaseAdNetwork* ad = entry.get();
    // The list is sorted, so the first entry that passes has the lowest priority number among the
    // ready ones for this placement.
    if (!ad || ad->configuration.showThisAdAt != gameState || !ad->configuration.adReady) continue;
    ad->ShowAd();
    const eAdsNetwork network = ad->GetAdNetworkInfo();
    LogDebug("ShowInterstitialAd " + GetAdNetworkName(network) + " " + GetAdTypeName(ad->configuration.adType) +
             " showing for State = " + GetGameStateName(ad->configuration.showThisAdAt));
    // One ready report pays for one showing: the entry is passed over until SetInterstitialAdReady
    // is called for it again.
    ad->configuration.adReady = false;
    if (!requests_.empty()) requests_.back().shownBy = network;
    return;
  }
  LogDebug(std::string("ShowInterstitialAd Ad not ready for State = ") + eng::enumName(gameState));
}

void AdsManager::SetInterstitialAdReady(eGameStates placement, eAdsNetwork network) {
  for (const auto& entry : interstitialAds) {
    BaseAdNetwork* ad = entry.get();
    // Placement and network must both match, and only the first such entry is marked.
    if (!ad || ad->configuration.showThisAdAt != placement || ad->GetAdNetworkInfo() != network) continue;
    LogDebug("InterstitialAdReady of " + GetAdNetworkName(network) + " " + GetAdTypeName(ad->configuration.adType) +
             " for State = " + GetGameStateName(ad->configuration.showThisAdAt));
    ad->configuration.adReady = true;
    return;
  }
}

// ---- banner ----

void AdsManager::ShowBannerAd() {
  if (isAdsFreeEnabled) return;
  LogDebug("ShowBannerAd called for Ad Network = " + GetAdNetworkName(activeBannerAd));
  // Hiding first means that a repeated call hides the active banner and then shows it again.
  HideBannerAd();
  for (const auto& entry : bannerAds) {
    BaseAdNetwork* ad = entry.get();
    if (!ad || ad->GetAdNetworkInfo() != activeBannerAd) continue;
    ad->ShowAd();
    LogDebug("ShowBannerAd Showing" + GetAdNetworkName(activeBannerAd) + " " + GetAdTypeName(ad->configuration.adType));
    return;
  }
}

void AdsManager::HideBannerAd() {
  LogDebug("HideBannerAd called for Ad Network = " + GetAdNetworkName(activeBannerAd));
  for (const auto& entry : bannerAds) {
    BaseAdNetwork* ad = entry.get();
    if (!ad || ad->GetAdNetworkInfo() != activeBannerAd) continue;
    ad->HideAd();
    LogDebug("HideBannerAd hidding" + GetAdNetworkName(activeBannerAd) + " " + GetAdTypeName(ad->configuration.adType));
    return;
  }
}

void AdsManager::SetBannerAdFailed(eGameStates placement, eAdsNetwork network) {
  // Entries are tried in priority order. With banners A, B and C, a failure of A initialises B and
  // makes its network active; a failure of C leaves activeBannerAd as it was.
  for (size_t k = 0; k < bannerAds.size(); ++k) {
    BaseAdNetwork* ad = bannerAds[k].get();
    if (!ad || ad->configuration.showThisAdAt != placement || ad->GetAdNetworkInfo() != network) continue;
    LogDebug("BannerAdFailed of " + GetAdNetworkName(network) + " " + GetAdTypeName(ad->configuration.adType) +
             " for State = " + GetGameStateName(placement));
    ad->configuration.adFailedToLoad = true;
    // The next entry takes over; after the last one there is no further fallback.
    if (k + 1 < bannerAds.size())
      if (BaseAdNetwork* next = bannerAds[k + 1].get()) {
        next->InitNetwork();
        activeBannerAd = next->GetAdNetworkInfo();
      }
    return;
  }
}

// ---- ads-free mode ----

void AdsManager::SetAdsFreeModeEnabled() {
  if (isAdsFreeEnabled) return;
  isAdsFreeEnabled = true;
  // HideBannerAd does not test the ads-free flag, so it still works after the flag is set, whereas
  // ShowBannerAd now returns at once.
  HideBannerAd();
  eng::SettingsStore& store = eng::Engine::get().store();
  store.setInt(kAdsFreeKey, 1);
  // Saved right away so that the choice is there for CheckIsAdsFreeEnabled at the next launch.
  store.save();
  LogDebug("IsAdsFree Enabled!");
}

void AdsManager::resetStatics() {
  bannerAds.clear();
  interstitialAds.clear();
  bannerAdGravity = eBannerAdPosition::TOP;
  gameState = eGameStates::NONE;
  lastGameState = eGameStates::NONE;
  activeBannerAd = eAdsNetwork::NONE;
  // Only the copy in memory is reset; the stored key remains, and start reads it again.
  isAdsFreeEnabled = false;
  isSuperCrossPromoEnabled = false;
  isdebugEnabled = false;
  requests_.clear();
}

std::vector<AdsManager::Request> AdsManager::takeRequests() {
  std::vector<Request> out;
  // The swap hands over the whole log and leaves an empty one, so each request is returned once.
  out.swap(requests_);
  return out;
}

void AdsManager::describe(eng::TypeBuilder<AdsManager>& t) {
  // The handler names differ from the members behind them: "ShowGameStateAd" calls
  // ShowGameStateAdClicked, which takes the placement as a number, so 3 requests GAMEOVER.
  t.field("showDebugLogs", &AdsManager::showDebugLogs)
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
