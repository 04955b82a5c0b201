/*
 * Drives the local ad SDK on simulated time and checks which events it reports and in what order.
 * start() builds an SDK, subscribes the recorder and then initialises it; a test loads or shows
 * ads, steps the clock with run() or advance(), and takes the words recorded since its last look.
 * The events of a call arrive in a later step, so a check placed right after the call finds none.
 */
#include "engine/adsdk/local_ad_sdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace eng::ads {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Records every event of every kind as a short word.
struct Recorder {
  std::vector<std::string> events;
  // The handlers capture this, so the recorder must stay in place while the SDK can still fire.
  // Attaching again adds a second set of handlers and does not replace the first.
  void attach(AdSdk& sdk) {
    InterstitialEvents i;
    i.ready = [this] { events.push_back("i.ready"); };
    i.loadFailed = [this](const AdError& e) { events.push_back("i.loadFailed:" + e.description); };
    i.opened = [this] { events.push_back("i.opened"); };
    i.showSucceeded = [this] { events.push_back("i.showSucceeded"); };
    i.showFailed = [this](const AdError& e) { events.push_back("i.showFailed:" + e.description); };
    i.closed = [this] { events.push_back("i.closed"); };
    sdk.subscribe(std::move(i));
    RewardedVideoEvents v;
    v.availabilityChanged = [this](bool a) { events.push_back(a ? "v.available" : "v.unavailable"); };
    v.opened = [this] { events.push_back("v.opened"); };
    v.started = [this] { events.push_back("v.started"); };
    v.ended = [this] { events.push_back("v.ended"); };
    v.rewarded = [this](const std::string&) { events.push_back("v.rewarded"); };
    v.closed = [this] { events.push_back("v.closed"); };
    v.showFailed = [this](const AdError& e) { events.push_back("v.showFailed:" + e.description); };
    sdk.subscribe(std::move(v));
    BannerEvents b;
    b.loaded = [this] { events.push_back("b.loaded"); };
    b.loadFailed = [this](const AdError& e) { events.push_back("b.loadFailed:" + e.description); };
    sdk.subscribe(std::move(b));
  }
  // Leaves the list empty, so each expectation sees only what happened since the previous take().
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

class AdsLocalSdkTest : public testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void start(LocalAdSettings settings) {
    sdk = std::make_unique<LocalAdSdk>(settings);
    // Subscribing comes before init() so that nothing the start sets off can be missed.
    recorder.attach(*sdk);
    sdk->init("key", {kBannerUnit, kInterstitialUnit, kRewardedVideoUnit});
  }
  void run(double seconds, double step = 0.1) {
    // The small slack absorbs rounding: ten steps of 0.1 add up to slightly less than 1, and
    // without it run(1) would take an eleventh step.
    for (double t = 0; t < seconds - 1e-9; t += step) sdk->advance(step);
  }
  std::unique_ptr<LocalAdSdk> sdk;
  Recorder recorder;
};

TEST_F(AdsLocalSdkTest, AShownInterstitialStaysOpenForItsTimeThenCloses) {
  start({.loadDelaySeconds = 0.5, .showSeconds = 2});
  sdk->loadInterstitial();
  run(0.4);
  EXPECT_FALSE(sdk->isInterstitialReady());
  run(0.2);
  EXPECT_TRUE(sdk->isInterstitialReady());
  // No test call asked for the video: it loads by itself after init(), with the same 0.5 second
  // delay.
  EXPECT_THAT(recorder.take(), ElementsAre("i.ready", "v.available"));

  sdk->showInterstitial();
  EXPECT_THAT(recorder.take(), IsEmpty()) << "events arrive on the next frame, not inside the call";
  sdk->advance(0.1);
  EXPECT_THAT(recorder.take(), ElementsAre("i.opened", "i.showSucceeded"));
  EXPECT_EQ(sdk->overlay().kind, OverlayKind::Interstitial);
  // The step that opens the ad already counts towards its time: 2 - 0.1 = 1.9.
  EXPECT_NEAR(sdk->overlay().remainingSeconds, 1.9, 1e-9);
  EXPECT_FALSE(sdk->isInterstitialReady());

  sdk->showRewardedVideo();  // one full-screen ad at a time
  run(1.9);
  EXPECT_FALSE(sdk->overlay().showing());
  // The refusal comes in the first of these steps and the closing in the last, when the 1.9
  // seconds are used up.
  EXPECT_THAT(recorder.take(), ElementsAre("v.showFailed:another ad is showing", "i.closed"));
}

TEST_F(AdsLocalSdkTest, AVideoClosedEarlyGivesNoRewardAndTheNextOneLoads) {
  start({.loadDelaySeconds = 0.5, .showSeconds = 3});
  run(0.6);
  sdk->showRewardedVideo();
  sdk->advance(0.1);
  // Only 0.1 of the 3 seconds have passed, so neither v.ended nor v.rewarded may appear below.
  sdk->close();
  sdk->advance(0.1);
  EXPECT_THAT(recorder.take(), ElementsAre("v.available", "v.opened", "v.started", "v.closed"));
  // The next video loads without being asked for, after another 0.5 seconds.
  run(0.5);
  EXPECT_TRUE(sdk->isRewardedVideoAvailable());
  sdk->showRewardedVideo();
  run(3.1);
  EXPECT_THAT(recorder.take(), ElementsAre("v.available", "v.opened", "v.started", "v.ended", "v.rewarded", "v.closed"));
}

TEST_F(AdsLocalSdkTest, FillAndFailureSettingsDecideEachLoad) {
  start({.bannerFill = true, .interstitialFill = false, .rewardedVideoFill = false, .loadDelaySeconds = 0.2,
         .bannerLoadFailures = 1});
  sdk->loadInterstitial();
  // This first banner load uses up the single failure set in bannerLoadFailures, so the second one
  // below succeeds.
  sdk->loadBanner(kBannerSize, BannerPosition::Top);
  run(0.3);
  // Nothing was loaded, so the show fails. That is reported on the next step, ahead of b.loaded,
  // which has to wait out its 0.2 second delay.
  sdk->showInterstitial();
  sdk->loadBanner(kBannerSize, BannerPosition::Top);
  run(0.3);
  EXPECT_THAT(recorder.take(),
              ElementsAre("i.loadFailed:no fill", "v.unavailable",
                          "b.loadFailed:banner load failed (bannerLoadFailures in the ad settings)",
                          "i.showFailed:no ads to show", "b.loaded"));
  EXPECT_TRUE(sdk->banner().shown);
  EXPECT_EQ(sdk->banner().position, BannerPosition::Top);
  EXPECT_EQ(sdk->banner().heightDp, 50);
  sdk->hideBanner();
  EXPECT_FALSE(sdk->banner().shown);
}

TEST_F(AdsLocalSdkTest, APausedAppHoldsTheTimers) {
  start({.loadDelaySeconds = 0.5});
  sdk->onApplicationPause(true);
  // Four times the load delay passes, so a timer that ran during the pause would have finished.
  run(2);
  EXPECT_FALSE(sdk->isRewardedVideoAvailable());
  sdk->onApplicationPause(false);
  run(0.6);
  EXPECT_TRUE(sdk->isRewardedVideoAvailable());
}

TEST_F(AdsLocalSdkTest, InitFailsWhenSetAndUninitialisedUnitsStaySilent) {
  LocalAdSdk failing({.initFails = true});
  EXPECT_THROW(failing.init("key", {kInterstitialUnit}), std::runtime_error);
  LocalAdSdk keyless;
  EXPECT_THROW(keyless.init("", {kInterstitialUnit}), std::runtime_error);

  // Clears the log, so that the count at the end covers just the two load calls on the SDK whose
  // init() failed.
  Log::take();
  keyless.loadInterstitial();
  keyless.loadBanner(kBannerSize, BannerPosition::Bottom);
  Recorder r;
  r.attach(keyless);
  // Two simulated seconds, enough for a late event to show itself.
  for (int i = 0; i < 10; ++i) keyless.advance(0.2);
  EXPECT_THAT(r.take(), IsEmpty());
  EXPECT_EQ(Log::take().size(), 2u);  // one warning per ignored call
}

TEST_F(AdsLocalSdkTest, SubscribingTwiceDeliversEachEventTwice) {
  start({.loadDelaySeconds = 0.1});
  // The fixture has attached this recorder once already, so the single video load is recorded
  // twice.
  recorder.attach(*sdk);
  run(0.2);
  EXPECT_THAT(recorder.take(), ElementsAre("v.available", "v.available"));
}

}  // namespace
}  // namespace eng::ads
