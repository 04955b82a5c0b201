/*
 * Plays an ad service with countdowns, a few state flags and a queue of events. The load, show and
 * close calls only change state, start a countdown or queue an event, so they never run a handler
 * themselves. advance() does the rest once per call: it runs the countdowns down, lets the
 * settings decide how each finished load ends, closes an ad whose time is up, and then delivers
 * the queue in order. A unit has to be initialised before its loads are accepted, and an ad has to
 * be loaded before it can show.
 */
#include "engine/adsdk/local_ad_sdk.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace eng::ads {

namespace {
struct SizeDp {
  const char* name;
  int width;
  int height;
};
constexpr SizeDp kBannerSizes[] = {{"banner", 320, 50}, {"large", 320, 90}, {"rectangle", 300, 250}, {"smart", 320, 50}};

// Null means an unknown size: banner() then reports 0 x 0 and advance() fails the load.
const SizeDp* findSize(const std::string& name) {
  for (const SizeDp& s : kBannerSizes)
    if (name == s.name) return &s;
  return nullptr;
}
}  // namespace

const char* overlayKindName(OverlayKind kind) {
  switch (kind) {
    case OverlayKind::Interstitial: return "interstitial";
    case OverlayKind::RewardedVideo: return "rewarded_video";
    case OverlayKind::None: break;
  }
  return "none";
}

// Returns true once per countdown, because running out sets it back to idle. With 0.5 s left and
// steps of 0.25 s, the first step returns false and the second true. A delay of 0 still counts as
// running and ends at the next step.
bool LocalAdSdk::Countdown::step(double dt) {
  if (!running()) return false;
  remaining -= dt;
  // The small margin keeps a rounding remainder of the summed frame times from costing one more
  // frame.
  if (remaining > 1e-9) return false;
  remaining = -1;
  return true;
}

LocalAdSdk::LocalAdSdk(LocalAdSettings settings)
    : settings_(settings), bannerFailuresLeft_(settings.bannerLoadFailures) {}

template <class List, class Call>
void LocalAdSdk::post(const char* eventName, const List& subscribers, Call call) {
  // The list is captured by reference and read at delivery, so someone who subscribes between the
  // post and the delivery still hears the event. That is sound because the lists are members of
  // the same object as the queue. The name is kept as a bare pointer and must outlive the event,
  // as a string literal does.
  pending_.push_back([this, eventName, &subscribers, call] {
    if (debug_) logInfo("ad sdk: ", eventName);
    // Handlers may subscribe more; those hear the next event, not this one.
    const List current = subscribers;
    for (const auto& handlers : current) {
      // Caught for each subscriber, so one that throws does not keep the event from the others.
      try {
        call(handlers);
      } catch (const std::exception& e) {
        logError("ad sdk: a handler of ", eventName, " threw: ", e.what());
      }
    }
  });
}

void LocalAdSdk::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  // Both checks come before any change of state, so an init that throws leaves the key and the
  // units as they were.
  if (settings_.initFails)
    throw std::runtime_error("ad sdk: init failed (initFails is set in the ad settings)");
  if (appKey.empty()) throw std::runtime_error("ad sdk: init needs an application key (set it in the settings)");
  appKey_ = appKey;
  for (const std::string& unit : adUnits) {
    if (unit != kBannerUnit && unit != kInterstitialUnit && unit != kRewardedVideoUnit) {
      logWarning("ad sdk: unknown ad unit \"", unit, "\" ignored; the units are banner, interstitial and rewardedvideo");
      continue;
    }
    // A unit listed again is skipped, so a repeated init does not start another video load.
    if (!units_.insert(unit).second) continue;
    if (unit == kRewardedVideoUnit) startVideoLoad();
  }
}

bool LocalAdSdk::requireUnit(const char* unit, const char* operation) const {
  if (units_.count(unit)) return true;
  logWarning("ad sdk: ", operation, " before the ", unit, " unit was initialised; ignored");
  return false;
}

void LocalAdSdk::loadInterstitial() {
  if (!requireUnit(kInterstitialUnit, "loadInterstitial")) return;
  // A request during a running load is absorbed: it neither restarts the wait nor adds a second
  // ready event.
  if (!interstitialLoad_.running()) interstitialLoad_.remaining = settings_.loadDelaySeconds;
}

void LocalAdSdk::startVideoLoad() {
  if (!videoLoad_.running()) videoLoad_.remaining = settings_.loadDelaySeconds;
}

void LocalAdSdk::showFailedLater(OverlayKind kind, int code, const std::string& why) {
  const AdError error{code, why};
  if (kind == OverlayKind::Interstitial)
    post("interstitial show failed", interstitialSubscribers_, [error](const InterstitialEvents& h) {
      if (h.showFailed) h.showFailed(error);
    });
  else
    post("rewarded video show failed", videoSubscribers_, [error](const RewardedVideoEvents& h) {
      if (h.showFailed) h.showFailed(error);
    });
}

void LocalAdSdk::showInterstitial() {
  // Tested before readiness, so a refused show does not use up an interstitial that is already
  // loaded.
  if (overlay_.showing()) return showFailedLater(OverlayKind::Interstitial, kShowingCode, "another ad is showing");
  if (!interstitialReady_) return showFailedLater(OverlayKind::Interstitial, kNoAdsToShowCode, "no ads to show");
  // A loaded ad is good for one show; the next needs another loadInterstitial().
  interstitialReady_ = false;
  overlay_ = {OverlayKind::Interstitial, settings_.showSeconds};
  post("interstitial opened", interstitialSubscribers_, [](const InterstitialEvents& h) {
    if (h.opened) h.opened();
  });
  post("interstitial show succeeded", interstitialSubscribers_, [](const InterstitialEvents& h) {
    if (h.showSucceeded) h.showSucceeded();
  });
}

void LocalAdSdk::showRewardedVideo() {
  if (overlay_.showing()) return showFailedLater(OverlayKind::RewardedVideo, kShowingCode, "another ad is showing");
  if (!videoAvailable_) return showFailedLater(OverlayKind::RewardedVideo, kNoAdsToShowCode, "no ads to show");
  // No event is posted for this change. availabilityChanged comes when the load started after the
  // video closes has run out.
  videoAvailable_ = false;
  overlay_ = {OverlayKind::RewardedVideo, settings_.showSeconds};
  post("rewarded video opened", videoSubscribers_, [](const RewardedVideoEvents& h) {
    if (h.opened) h.opened();
  });
  post("rewarded video started", videoSubscribers_, [](const RewardedVideoEvents& h) {
    if (h.started) h.started();
  });
}

void LocalAdSdk::finishOverlay(bool watchedToEnd) {
  // Saved before the overlay is cleared, as it decides which events follow.
  const OverlayKind kind = overlay_.kind;
  overlay_ = {};
  if (kind == OverlayKind::Interstitial) {
    post("interstitial closed", interstitialSubscribers_, [](const InterstitialEvents& h) {
      if (h.closed) h.closed();
    });
  } else if (kind == OverlayKind::RewardedVideo) {
    // Subscribers get ended, rewarded and closed in that order when the time ran out, but only
    // closed when the player closed the video early.
    if (watchedToEnd) {
      post("rewarded video ended", videoSubscribers_, [](const RewardedVideoEvents& h) {
        if (h.ended) h.ended();
      });
      post("rewarded video rewarded", videoSubscribers_, [](const RewardedVideoEvents& h) {
        if (h.rewarded) h.rewarded(kRewardPlacement);
      });
    }
    post("rewarded video closed", videoSubscribers_, [](const RewardedVideoEvents& h) {
      if (h.closed) h.closed();
    });
    // The next video loads however this one ended. When advance() ends the video, it has already
    // stepped the video countdown, so the new wait starts with the following frame.
    startVideoLoad();
  }
}

void LocalAdSdk::close() {
  // Closing early skips the reward, as the player gave up the video.
  if (overlay_.showing()) finishOverlay(false);
}

void LocalAdSdk::loadBanner(const std::string& size, BannerPosition position) {
  if (!requireUnit(kBannerUnit, "loadBanner")) return;
  bannerSize_ = size;
  bannerPosition_ = position;
  // A banner already on screen disappears until the new load succeeds, since banner() needs both
  // flags.
  bannerLoaded_ = false;
  // A loaded banner shows unless it is hidden.
  bannerWanted_ = true;
  // Unlike the other loads, a repeated call starts the wait again, for the latest size and
  // position.
  bannerLoad_.remaining = settings_.loadDelaySeconds;
}

BannerView LocalAdSdk::banner() const {
  BannerView view;
  view.position = bannerPosition_;
  view.size = bannerSize_;
  if (const SizeDp* s = findSize(bannerSize_)) {
    view.widthDp = s->width;
    view.heightDp = s->height;
  }
  view.shown = bannerLoaded_ && bannerWanted_;
  return view;
}

void LocalAdSdk::validateIntegration() {
  std::string units;
  for (const std::string& u : units_) units += (units.empty() ? "" : ", ") + u;
  logInfo("ad sdk: integration checked: local SDK, ", appKey_.empty() ? "no application key" : "application key set",
          ", units: ", units.empty() ? "none" : units);
}

void LocalAdSdk::advance(double realSeconds) {
  // Events already queued wait too, and are delivered by the first advance after the application
  // resumes.
  if (paused_) return;
  // Negative time would lengthen the countdowns.
  if (realSeconds < 0) realSeconds = 0;

  if (interstitialLoad_.step(realSeconds)) {
    if (settings_.interstitialFill) {
      interstitialReady_ = true;
      post("interstitial ready", interstitialSubscribers_, [](const InterstitialEvents& h) {
        if (h.ready) h.ready();
      });
    } else {
      post("interstitial load failed", interstitialSubscribers_, [](const InterstitialEvents& h) {
        if (h.loadFailed) h.loadFailed({kNoFillCode, "no fill"});
      });
    }
  }
  if (videoLoad_.step(realSeconds)) {
    // Reported after every load attempt, filled or not.
    videoAvailable_ = settings_.rewardedVideoFill;
    const bool available = videoAvailable_;
    post("rewarded video availability changed", videoSubscribers_, [available](const RewardedVideoEvents& h) {
      if (h.availabilityChanged) h.availabilityChanged(available);
    });
  }
  if (bannerLoad_.step(realSeconds)) {
    AdError error;
    // The order matters: an unknown size or a missing fill does not use up one of the configured
    // failures. With bannerLoadFailures at 2, the first two otherwise good loads fail and the
    // third succeeds.
    if (!findSize(bannerSize_)) {
      error = {kBannerLoadCode, "unknown banner size \"" + bannerSize_ + "\""};
    } else if (!settings_.bannerFill) {
      error = {kNoFillCode, "no fill"};
    } else if (bannerFailuresLeft_ > 0) {
      --bannerFailuresLeft_;
      error = {kBannerLoadCode, "banner load failed (bannerLoadFailures in the ad settings)"};
    }
    // An empty description stands for success, so every failure above must set a text.
    bannerLoaded_ = error.description.empty();
    if (bannerLoaded_)
      post("banner loaded", bannerSubscribers_, [](const BannerEvents& h) {
        if (h.loaded) h.loaded();
      });
    else
      post("banner load failed", bannerSubscribers_, [error](const BannerEvents& h) {
        if (h.loadFailed) h.loadFailed(error);
      });
  }
  if (overlay_.showing()) {
    overlay_.remainingSeconds -= realSeconds;
    if (overlay_.remainingSeconds <= 1e-9) finishOverlay(true);
  }

  // Events posted by the handlers below wait for the next frame, so a handler that loads
  // again cannot spin the loop.
  std::vector<std::function<void()>> due;
  // Handlers may append to pending_ while this loop runs; walking a separate vector keeps its
  // iterators valid.
  due.swap(pending_);
  for (auto& deliver : due) deliver();
}

}  // namespace eng::ads
