/*
 * Runs the ad manager and its IronSource entries against the local ad SDK, from start-up to
 * showing and closing ads. Each test first calls launch, which writes the ad settings, starts an
 * engine on them and loads the scene. It then advances time past the configured delays. What the
 * SDK reports arrives at the entries as ready or failed flags and log lines, and requests made to
 * AdsManager come back as changes in the SDK's overlay or banner.
 */
#include "game/ads/IronSourceMethods.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/adsdk/ad_service.h"
#include "engine/adsdk/local_ad_sdk.h"
#include "engine/core/log.h"
#include "game/ads/AdsManager.h"
#include "tests/game/services_root.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using testing::Contains;
using testing::Not;

// The fixture scene holds the real AdsManager template: a banner entry (Main Menu), an
// interstitial entry (Main Menu) and a rewarded-video entry (Incentive).
class AdsIronSourceTest : public testing::Test {
 protected:
  // The argument is pasted into the JSON after the app key and a comma, so it must be one or more
  // members without braces. For example, "loadDelaySeconds": 0.5 ends up beside appKey inside
  // "ads". An empty string would leave a dangling comma. A failed ASSERT here leaves only this
  // function, not the test that called it.
  void launch(const std::string& adSettings) {
    root_ = std::make_unique<testing_support::ServicesRoot>(R"({"ads": {"appKey": "test-key", )" + adSettings + "}}");
    engine_ = std::make_unique<testing_support::TestEngine>(testing_support::TestEngineOptions{.dataRoot = root_->path()});
    ASSERT_TRUE((*engine_)->loadSceneNow("Services"));
    engine_->frames(1);
  }
  testing_support::TestEngine& engine() { return *engine_; }
  // Valid only after launch. The reference cast throws if the current SDK is of another type.
  eng::ads::LocalAdSdk& sdk() { return dynamic_cast<eng::ads::LocalAdSdk&>(*eng::ads::currentSdk()); }
  // Gives the live configuration, so flags read through it are current. The name must be that of a
  // child of AdsManager in the scene, as the lookup is used without a check.
  AdNetworkInfo& entry(const std::string& name) {
    return engine()->find("AdsManager/" + name)->getComponent<IronSourceMethods>()->configuration;
  }
  // Reading empties the log, so a test that checks several lines keeps the result in a variable.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (auto& line : eng::Log::take()) out.push_back(line.text);
    return out;
  }

  // Members are destroyed in reverse order, so the engine goes before the data folder it was
  // started on.
  std::unique_ptr<testing_support::ServicesRoot> root_;
  std::unique_ptr<testing_support::TestEngine> engine_;
};

TEST_F(AdsIronSourceTest, EachEntryInitialisesItsOwnUnitWithTheKeyFromTheSettings) {
  launch(R"("loadDelaySeconds": 0.5)");
  EXPECT_EQ(sdk().appKey(), "test-key");
  for (const char* unit : {"banner", "interstitial", "rewardedvideo"}) EXPECT_TRUE(sdk().initialised(unit)) << unit;
  EXPECT_TRUE(sdk().adaptersDebug());
  const auto log = lines();
  for (const char* line : {"AdsManagerX >> IronSource >> InitNetwork Banner",
                           "AdsManagerX >> IronSource >> InitNetwork Interstitial",
                           "AdsManagerX >> IronSource >> InitNetwork Video"})
    EXPECT_THAT(log, Contains(line));
}

// The rewarded video has no fill, yet the availability report after 0.5 seconds sets the ready
// flag even though it says "unavailable". The flag therefore means that a report came in, not that
// a video exists.
TEST_F(AdsIronSourceTest, VideoAvailabilityChangeToUnavailableStillMarksTheEntryReady) {
  launch(R"("rewardedVideoFill": false, "loadDelaySeconds": 0.5)");
  EXPECT_FALSE(entry("RewardedVideoAd").adReady);
  engine().seconds(0.6);
  EXPECT_FALSE(sdk().isRewardedVideoAvailable());
  EXPECT_TRUE(entry("RewardedVideoAd").adReady);
  EXPECT_THAT(lines(), Contains("HandleRewardBasedVideoLoaded event received."));

  // The manager trusts the flag: it logs the ad as showing and clears the flag, while the SDK
  // opens no overlay.
  AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
  engine().frames(1);
  EXPECT_THAT(lines(), Contains("AdsManagerX >> ShowInterstitialAd IronSource Video Ad showing for State = Incentive"));
  EXPECT_FALSE(sdk().overlay().showing());
  EXPECT_FALSE(entry("RewardedVideoAd").adReady);
}

TEST_F(AdsIronSourceTest, ClosingAnInterstitialStartsTheNextLoad) {
  launch(R"("loadDelaySeconds": 0.5, "showSeconds": 2)");
  // 0.6 seconds is just past the 0.5 second load delay.
  engine().seconds(0.6);
  ASSERT_TRUE(entry("InterstitialAd").adReady);

  AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
  EXPECT_EQ(sdk().overlay().kind, eng::ads::OverlayKind::Interstitial);
  // The first ad is still on screen and its flag is spent, so a second request finds nothing
  // ready.
  AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
  EXPECT_THAT(lines(), Contains("AdsManagerX >> ShowInterstitialAd Ad not ready for State = MAINMENU"));

  engine().seconds(2.0);
  engine().frames(1);
  EXPECT_FALSE(sdk().overlay().showing());
  // Still not ready after the 2 second show. A load begun when the ad opened would have finished
  // after 0.5 seconds, so the next load must start at the close. It completes within the 0.6
  // seconds below.
  EXPECT_FALSE(entry("InterstitialAd").adReady);
  engine().seconds(0.6);
  EXPECT_TRUE(entry("InterstitialAd").adReady);
  EXPECT_THAT(lines(), Contains("AdsManagerX >> IronSource >> InterstitialAdLoaded event received."));
  AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
  EXPECT_TRUE(sdk().overlay().showing());
}

TEST_F(AdsIronSourceTest, TheBannerLoadsHiddenAtTheConfiguredEdgeAndShowsOnRequest) {
  launch(R"("loadDelaySeconds": 0.5)");
  engine().seconds(0.6);
  // The load is over by now, but a loaded banner stays hidden until the manager asks for it.
  EXPECT_FALSE(sdk().banner().shown);
  EXPECT_EQ(sdk().banner().position, eng::ads::BannerPosition::Bottom);
  EXPECT_EQ(sdk().banner().size, "banner");
  AdsManager::ShowBannerAd();
  EXPECT_TRUE(sdk().banner().shown);
  AdsManager::HideBannerAd();
  EXPECT_FALSE(sdk().banner().shown);
}

// The single configured failure arrives after 0.2 seconds. The entry logs the reason first, then
// the manager flags the entry and logs its own line.
TEST_F(AdsIronSourceTest, ABannerLoadFailureIsHandedToTheManager) {
  launch(R"("bannerLoadFailures": 1, "loadDelaySeconds": 0.2)");
  engine().seconds(0.3);
  EXPECT_TRUE(entry("BannerAd").adFailedToLoad);
  const auto log = lines();
  EXPECT_THAT(log, Contains(testing::StartsWith("AdsManagerX >> IronSource >> Banner Failed to load: ")));
  EXPECT_THAT(log, Contains("AdsManagerX >> BannerAdFailed of IronSource Banner Ad for State = Main Menu"));
}

TEST_F(AdsIronSourceTest, AFailedInitIsLoggedPerAdTypeAndNothingBecomesReady) {
  launch(R"("initFails": true, "loadDelaySeconds": 0.2)");
  const auto log = lines();
  for (const char* line : {"IronSource Init Banner Crash", "IronSource Init Interstitial Crash",
                           "IronSource Init Rewarded Crash"})
    EXPECT_THAT(log, Contains(line));
  // One second is well past the 0.2 second load delay, so a load that had started would have set a
  // flag by now.
  engine().seconds(1);
  EXPECT_FALSE(entry("InterstitialAd").adReady);
  EXPECT_FALSE(entry("RewardedVideoAd").adReady);
  // A banner request after a failed start must do no harm and show nothing.
  AdsManager::ShowBannerAd();
  EXPECT_FALSE(sdk().banner().shown);
}

TEST_F(AdsIronSourceTest, TheManagerSurvivesSceneLoadsAndItsNetworksStartOnce) {
  launch(R"("loadDelaySeconds": 0.2)");
  AdsManager* first = AdsManager::instance();
  ASSERT_NE(first, nullptr);
  // The scene brings its own AdsManager, so loading it again would add a second one. After two
  // frames only the first is left, at the same address.
  ASSERT_TRUE(engine()->loadSceneNow("Services"));
  engine().frames(2);
  EXPECT_EQ(engine()->findObjectsOfType<AdsManager>().size(), 1u);
  EXPECT_EQ(AdsManager::instance(), first);
  const auto log = lines();
  // The log was not read between the two loads, so a second start by either manager would raise
  // this count to 2.
  EXPECT_EQ(std::count(log.begin(), log.end(), "AdsManagerX >> Initializing Ads!"), 1);
  EXPECT_THAT(log, Not(Contains(testing::HasSubstr("Crash"))));
}

}  // namespace
}  // namespace game
