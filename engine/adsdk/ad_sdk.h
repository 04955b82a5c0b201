// The ad-mediation SDK as the game sees it: banner, interstitial and rewarded-video units,
// their load, show and hide operations, and their events. Events are delivered on the game
// thread from advance(), which the engine calls once per frame, in the order they occurred.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng::ads {

// Ad unit names accepted by init().
inline constexpr const char* kBannerUnit = "banner";
inline constexpr const char* kInterstitialUnit = "interstitial";
inline constexpr const char* kRewardedVideoUnit = "rewardedvideo";
// The standard banner size, 320 x 50 density-independent pixels.
inline constexpr const char* kBannerSize = "banner";

enum class BannerPosition { Top, Bottom };

struct AdError {
  int code = 0;
  std::string description;
};

// Handlers for one subscriber; a handler left empty is not called.
struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> loadFailed;
  std::function<void()> clicked;
  std::function<void()> screenPresented;
  std::function<void()> screenDismissed;
  std::function<void()> leftApplication;
};

struct InterstitialEvents {
  std::function<void()> ready;
  std::function<void(const AdError&)> loadFailed;
  std::function<void()> showSucceeded;
  std::function<void(const AdError&)> showFailed;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
};

struct RewardedVideoEvents {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(bool available)> availabilityChanged;
  std::function<void()> started;
  std::function<void()> ended;
  std::function<void(const std::string& placement)> rewarded;
  std::function<void(const AdError&)> showFailed;
};

// What the player sees, for the window to draw: a full-screen ad with a close button, and
// a banner strip at the top or bottom of the screen.
enum class OverlayKind { None, Interstitial, RewardedVideo };
const char* overlayKindName(OverlayKind kind);

struct OverlayView {
  OverlayKind kind = OverlayKind::None;
  double remainingSeconds = 0;  // until it closes by itself
  bool showing() const { return kind != OverlayKind::None; }
};

struct BannerView {
  bool shown = false;
  BannerPosition position = BannerPosition::Bottom;
  std::string size;
  int widthDp = 0;
  int heightDp = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // Initialises the listed ad units with the application key; throws std::runtime_error
  // when the SDK cannot start. May be called again for further units.
  virtual void init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;

  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showInterstitial() = 0;

  // Rewarded videos load by themselves once their unit is initialised.
  virtual bool isRewardedVideoAvailable() const = 0;
  virtual void showRewardedVideo() = 0;

  virtual void loadBanner(const std::string& size, BannerPosition position) = 0;
  virtual void displayBanner() = 0;
  virtual void hideBanner() = 0;

  virtual void validateIntegration() = 0;
  virtual void setAdaptersDebug(bool enabled) = 0;
  virtual void onApplicationPause(bool paused) = 0;

  // Subscriptions add up: subscribing twice calls the handlers twice.
  virtual void subscribe(BannerEvents handlers) = 0;
  virtual void subscribe(InterstitialEvents handlers) = 0;
  virtual void subscribe(RewardedVideoEvents handlers) = 0;

  virtual OverlayView overlay() const = 0;
  virtual BannerView banner() const = 0;
  // The player's close button on a full-screen ad.
  virtual void close() = 0;

  // The frame pump: moves the SDK's timers on by that much real time and delivers events.
  virtual void advance(double realSeconds) = 0;
};

}  // namespace eng::ads
