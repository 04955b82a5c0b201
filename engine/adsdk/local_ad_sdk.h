// The local ad SDK: a stand-in for an ad-mediation service that needs no network. Whether
// ads fill, how long loads take, whether banner loads or the start-up fail, and how long a
// shown ad stays open all come from LocalAdSettings, so every path of the game's ad code
// can be played through, headless or in the window.
//
// All its timers count real time (the frames' unscaled time): an ad is outside the game,
// so pausing the game (time scale 0) must not freeze an open ad or a load. They stand still
// while the application is paused, like a phone app in the background.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/adsdk/ad_sdk.h"

namespace eng::ads {

struct LocalAdSettings {
  bool bannerFill = true;
  bool interstitialFill = true;
  bool rewardedVideoFill = true;
  double loadDelaySeconds = 0.5;
  int bannerLoadFailures = 0;  // this many banner loads fail before one succeeds
  bool initFails = false;      // init() throws
  double showSeconds = 5.0;    // a shown interstitial or video closes by itself after this
};

class LocalAdSdk final : public AdSdk {
 public:
  static constexpr int kNoFillCode = 509;
  static constexpr int kNoAdsToShowCode = 520;
  static constexpr int kShowingCode = 1036;
  static constexpr int kBannerLoadCode = 606;
  static constexpr const char* kRewardPlacement = "DefaultRewardedVideo";

  explicit LocalAdSdk(LocalAdSettings settings = {});

  void init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  void loadInterstitial() override;
  bool isInterstitialReady() const override { return interstitialReady_; }
  void showInterstitial() override;
  bool isRewardedVideoAvailable() const override { return videoAvailable_; }
  void showRewardedVideo() override;
  void loadBanner(const std::string& size, BannerPosition position) override;
  void displayBanner() override { bannerWanted_ = true; }
  void hideBanner() override { bannerWanted_ = false; }
  void validateIntegration() override;
  void setAdaptersDebug(bool enabled) override { debug_ = enabled; }
  void onApplicationPause(bool paused) override { paused_ = paused; }
  void subscribe(BannerEvents handlers) override { bannerSubscribers_.push_back(std::move(handlers)); }
  void subscribe(InterstitialEvents handlers) override { interstitialSubscribers_.push_back(std::move(handlers)); }
  void subscribe(RewardedVideoEvents handlers) override { videoSubscribers_.push_back(std::move(handlers)); }
  OverlayView overlay() const override { return overlay_; }
  BannerView banner() const override;
  void close() override;
  void advance(double realSeconds) override;

  const LocalAdSettings& settings() const { return settings_; }
  bool initialised(const std::string& adUnit) const { return units_.count(adUnit) > 0; }
  const std::string& appKey() const { return appKey_; }
  bool adaptersDebug() const { return debug_; }

 private:
  // A load in progress: the seconds left, or negative when none runs.
  struct Countdown {
    double remaining = -1;
    bool running() const { return remaining >= 0; }
    bool step(double dt);  // true when it ran out in this step
  };

  bool requireUnit(const char* unit, const char* operation) const;
  void startVideoLoad();
  void finishOverlay(bool watchedToEnd);
  void showFailedLater(OverlayKind kind, int code, const std::string& why);
  template <class List, class Call>
  void post(const char* eventName, const List& subscribers, Call call);

  LocalAdSettings settings_;
  std::string appKey_;
  std::set<std::string> units_;
  bool debug_ = false;
  bool paused_ = false;

  Countdown interstitialLoad_;
  bool interstitialReady_ = false;
  Countdown videoLoad_;
  bool videoAvailable_ = false;

  Countdown bannerLoad_;
  std::string bannerSize_;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  bool bannerLoaded_ = false;
  bool bannerWanted_ = false;
  int bannerFailuresLeft_ = 0;

  OverlayView overlay_;

  std::vector<BannerEvents> bannerSubscribers_;
  std::vector<InterstitialEvents> interstitialSubscribers_;
  std::vector<RewardedVideoEvents> videoSubscribers_;
  std::vector<std::function<void()>> pending_;  // events waiting for the next advance()
};

}  // namespace eng::ads
