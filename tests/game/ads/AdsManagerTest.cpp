/*
 * Sets up the static AdsManager with fake ad entries and checks what it starts, shows, hides,
 * records and logs. A test passes banner entries and then interstitial entries to buildManager,
 * and runs a frame so that the manager starts before any report or request is made. Readiness and
 * failure reports change the entries' flags, and later requests choose an entry by those flags and
 * by priority. Reading the manager's log lines or its requests also empties them, so a test
 * discards the earlier ones before it compares an exact list.
 */
#include "game/ads/AdsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "tests/game/ads/ads_test_support.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using test::buildManager;
using test::Entry;
using test::fakeAd;
using test::managerLines;
using test::names;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto ADMOB = eAdsNetwork::ADMOB;
constexpr auto FACEBOOK = eAdsNetwork::FACEBOOK;
constexpr auto CHARTBOOST = eAdsNetwork::CHARTBOOST;
constexpr auto INCENTIVE = eGameStates::INCENTIVE;
constexpr auto MAINMENU = eGameStates::MAINMENU;

// The test framework builds a new fixture for each test, so each begins with its own engine. A
// test that needs a second launch calls restart on it.
class AdsManagerTest : public testing::Test {
 protected:
  testing_support::TestEngine engine;
};

// A lower number comes first and ties keep their configured order. With priorities 2, 1, 2, 1 the
// entries b and d share 1 and lead, then a and c follow with 2, giving b, d, a, c.
TEST_F(AdsManagerTest, SortIsAscendingAndKeepsTheOrderOfEqualPriorities) {
  struct Case {
    std::vector<int> priorities;  // of a, b, c, ... in configured order
    std::vector<std::string> sorted;
  };
  const std::vector<Case> cases = {
      {{3, 1, 2}, {"b", "c", "a"}},
      {{1, 1, 1}, {"a", "b", "c"}},
      {{2, 1, 2, 1}, {"b", "d", "a", "c"}},
      {{5, 4, 3, 2, 1}, {"e", "d", "c", "b", "a"}},
      {{0, -1, 0}, {"b", "a", "c"}},
  };
  for (const Case& c : cases) {
    // A new launch for each case, so that the list compared below holds this case's entries alone.
    engine.restart();
    std::vector<Entry> entries;
    // The name records the configured position: index 0 becomes "a" and index 2 becomes "c".
    for (size_t i = 0; i < c.priorities.size(); ++i)
      entries.push_back({std::string(1, static_cast<char>('a' + i)), ADMOB, INCENTIVE, c.priorities[i]});
    buildManager({}, entries);
    engine.frames(1);
    EXPECT_EQ(names(AdsManager::interstitialAds), c.sorted);
  }
}

// The entry with priority 1 is configured second and reported ready second, so neither of those
// orders can explain why it is shown first.
TEST_F(AdsManagerTest, TwoReadyEntriesAreShownInPriorityOrder) {
  buildManager({}, {{"slow", ADMOB, INCENTIVE, 2}, {"fast", FACEBOOK, INCENTIVE, 1}});
  engine.frames(1);
  AdsManager::SetInterstitialAdReady(INCENTIVE, ADMOB);
  AdsManager::SetInterstitialAdReady(INCENTIVE, FACEBOOK);
  managerLines();

  // Showing an entry uses up its ready flag, and the other entry keeps its own.
  AdsManager::ShowGameStateAd(INCENTIVE);
  EXPECT_EQ(fakeAd("fast")->shows, 1);
  EXPECT_EQ(fakeAd("slow")->shows, 0);
  EXPECT_FALSE(fakeAd("fast")->configuration.adReady);
  EXPECT_TRUE(fakeAd("slow")->configuration.adReady);
  EXPECT_THAT(managerLines(), ElementsAre("ShowGameStateAd called for State = INCENTIVE",
                                          "ShowInterstitialAd called for State = INCENTIVE",
                                          "ShowInterstitialAd Facebook Interstitial Ad showing for State = Incentive"));

  // "fast" has not been reported ready again, so the same request now falls to "slow".
  AdsManager::ShowGameStateAd(INCENTIVE);
  EXPECT_EQ(fakeAd("slow")->shows, 1);
  EXPECT_EQ(fakeAd("fast")->shows, 1);
  EXPECT_EQ(AdsManager::gameState, INCENTIVE);
  EXPECT_EQ(AdsManager::lastGameState, INCENTIVE);

  // Both flags are spent by now. This third request shows nothing but is still recorded, with NONE
  // as the network that served it.
  AdsManager::ShowGameStateAd(INCENTIVE);
  std::vector<eAdsNetwork> shownBy;
  for (const auto& request : AdsManager::takeRequests()) shownBy.push_back(request.shownBy);
  EXPECT_THAT(shownBy, ElementsAre(FACEBOOK, ADMOB, eAdsNetwork::NONE));
  // The loop above took the whole record, so a second take comes back empty.
  EXPECT_THAT(AdsManager::takeRequests(), IsEmpty());
}

// The only ready entry belongs to MAINMENU. It must not be used for an INCENTIVE request, even
// though nothing else could serve it.
TEST_F(AdsManagerTest, RequestWithNothingReadyIsLoggedAndDropped) {
  buildManager({}, {{"video", ADMOB, INCENTIVE, 1}, {"menu", FACEBOOK, MAINMENU, 1}});
  engine.frames(1);
  AdsManager::SetInterstitialAdReady(MAINMENU, FACEBOOK);
  // A report for a placement or network that no entry has changes nothing.
  AdsManager::SetInterstitialAdReady(INCENTIVE, FACEBOOK);
  managerLines();

  AdsManager::ShowGameStateAd(INCENTIVE);
  EXPECT_THAT(managerLines(), ElementsAre("ShowGameStateAd called for State = INCENTIVE",
                                          "ShowInterstitialAd called for State = INCENTIVE",
                                          "ShowInterstitialAd Ad not ready for State = INCENTIVE"));
  // Not queued: a load reported afterwards does not show anything by itself.
  AdsManager::SetInterstitialAdReady(INCENTIVE, ADMOB);
  // Two frames give a wrongly queued request the time to show something.
  engine.frames(2);
  EXPECT_EQ(fakeAd("video")->shows, 0);
  EXPECT_EQ(fakeAd("menu")->shows, 0);
  // A dropped request leaves this at NONE, whereas the served requests in the test above set it to
  // INCENTIVE.
  EXPECT_EQ(AdsManager::lastGameState, eGameStates::NONE);
}

// The entries are configured out of order, so the chain first, second, third can only come from
// their priorities. Banner networks start one at a time: the next is initialised when the current
// one reports a failure.
TEST_F(AdsManagerTest, BannerFailureFallsBackOneEntryAtATime) {
  buildManager({{"third", CHARTBOOST, MAINMENU, 3}, {"first", ADMOB, MAINMENU, 1}, {"second", FACEBOOK, MAINMENU, 2}},
               {});
  engine.frames(1);
  EXPECT_EQ(AdsManager::activeBannerAd, ADMOB);
  EXPECT_EQ(fakeAd("first")->inits, 1);
  EXPECT_EQ(fakeAd("second")->inits, 0);
  managerLines();

  // The failure marks "first", makes FACEBOOK the active network and initialises "second". "third"
  // has to wait for a failure of its predecessor.
  AdsManager::SetBannerAdFailed(MAINMENU, ADMOB);
  EXPECT_TRUE(fakeAd("first")->configuration.adFailedToLoad);
  EXPECT_EQ(fakeAd("second")->inits, 1);
  EXPECT_EQ(fakeAd("third")->inits, 0);
  EXPECT_EQ(AdsManager::activeBannerAd, FACEBOOK);
  EXPECT_THAT(managerLines(), ElementsAre("BannerAdFailed of AdMob Banner Ad for State = Main Menu"));

  // Showing a banner runs a hide first, which is why two hide lines stand between the request and
  // the show.
  AdsManager::ShowBannerAd();
  EXPECT_EQ(fakeAd("second")->shows, 1);
  EXPECT_EQ(fakeAd("first")->shows, 0);
  EXPECT_THAT(managerLines(), ElementsAre("ShowBannerAd called for Ad Network = Facebook",
                                          "HideBannerAd called for Ad Network = Facebook",
                                          "HideBannerAd hiddingFacebook Banner Ad", "ShowBannerAd ShowingFacebook Banner Ad"));

  // A report that matches no entry, then the last entry failing: nothing further to try.
  AdsManager::SetBannerAdFailed(eGameStates::GAMEOVER, FACEBOOK);
  // GAMEOVER has no banner entry, so the chain stays where it is although FACEBOOK is the active
  // network.
  EXPECT_EQ(fakeAd("third")->inits, 0);
  AdsManager::SetBannerAdFailed(MAINMENU, FACEBOOK);
  // With no entry left after "third", the failure is still flagged, but the active network stays
  // CHARTBOOST and nothing is initialised again.
  AdsManager::SetBannerAdFailed(MAINMENU, CHARTBOOST);
  EXPECT_EQ(fakeAd("third")->inits, 1);
  EXPECT_EQ(AdsManager::activeBannerAd, CHARTBOOST);
  EXPECT_TRUE(fakeAd("third")->configuration.adFailedToLoad);
}

// The flag has to be in the store before the manager starts, because the decision to initialise
// the networks is made at the start.
TEST_F(AdsManagerTest, AdsFreeAtStartInitialisesNothingAndStillHidesBanners) {
  engine->store().setInt(AdsManager::kAdsFreeKey, 1);
  buildManager({{"banner", ADMOB, MAINMENU, 1}}, {{"video", ADMOB, INCENTIVE, 1}});
  engine.frames(1);
  EXPECT_TRUE(AdsManager::IsAdsFree());
  EXPECT_EQ(fakeAd("banner")->inits + fakeAd("video")->inits, 0);
  EXPECT_THAT(managerLines(), ElementsAre("IsAdsFree Enabled!"));

  // A ready report is still accepted and logged. The request then stops after its first line: no
  // "ShowInterstitialAd called" line follows it, and ShowBannerAd writes no line at all.
  AdsManager::SetInterstitialAdReady(INCENTIVE, ADMOB);
  AdsManager::ShowGameStateAd(INCENTIVE);
  AdsManager::ShowBannerAd();
  EXPECT_EQ(fakeAd("video")->shows + fakeAd("banner")->shows, 0);
  AdsManager::HideBannerAd();
  // No banner network was started, so the hide finds nothing to hide, but it still runs.
  EXPECT_THAT(managerLines(), ElementsAre("InterstitialAdReady of AdMob Interstitial Ad for State = Incentive",
                                          "ShowGameStateAd called for State = INCENTIVE",
                                          "HideBannerAd called for Ad Network = Dummy"));
}

TEST_F(AdsManagerTest, TurningAdsFreeOnHidesTheBannerAndLastsAcrossLaunches) {
  buildManager({{"banner", ADMOB, MAINMENU, 1}}, {});
  engine.frames(1);
  AdsManager::ShowBannerAd();
  // ShowBannerAd hides before it shows, so the count need not be zero here and later checks are
  // made relative to it.
  const int hidesBefore = fakeAd("banner")->hides;

  // Turning the mode on adds one hide. The refused ShowBannerAd below adds none, and the explicit
  // HideBannerAd adds the second. That makes hidesBefore + 2, which the repeated enabling leaves
  // unchanged.
  AdsManager::SetAdsFreeModeEnabled();
  EXPECT_EQ(fakeAd("banner")->hides, hidesBefore + 1);
  EXPECT_EQ(engine->store().getInt(AdsManager::kAdsFreeKey, 0), 1);
  AdsManager::ShowBannerAd();
  EXPECT_EQ(fakeAd("banner")->shows, 1);
  AdsManager::HideBannerAd();
  EXPECT_EQ(fakeAd("banner")->hides, hidesBefore + 2);
  AdsManager::SetAdsFreeModeEnabled();  // already on: nothing more
  EXPECT_EQ(fakeAd("banner")->hides, hidesBefore + 2);

  // The restart resets the manager's own flag but not the stored key. IsAdsFree is therefore false
  // until a new manager has started and read the store, and that manager leaves the banner
  // uninitialised.
  engine.restart();
  EXPECT_FALSE(AdsManager::IsAdsFree());
  buildManager({{"banner", ADMOB, MAINMENU, 1}}, {});
  engine.frames(1);
  EXPECT_TRUE(AdsManager::IsAdsFree());
  EXPECT_EQ(fakeAd("banner")->inits, 0);
}

// The same calls run with logging on and then off. Only the log may differ: the video is shown
// once either way, since the second request finds its ready flag spent.
TEST_F(AdsManagerTest, DebugLoggingDecidesWhetherAnyPrefixedLineIsWritten) {
  for (bool debug : {true, false}) {
    engine.restart();
    // Drops what the previous round and the restart logged, so an unwanted line can only come from
    // this round.
    eng::Log::take();
    buildManager({{"banner", ADMOB, MAINMENU, 1}}, {{"video", ADMOB, INCENTIVE, 1}}, debug);
    engine.frames(1);
    AdsManager::SetInterstitialAdReady(INCENTIVE, ADMOB);
    AdsManager::ShowGameStateAd(INCENTIVE);
    AdsManager::ShowGameStateAd(INCENTIVE);
    AdsManager::ShowBannerAd();
    AdsManager::SetBannerAdFailed(MAINMENU, ADMOB);
    // This direct call obeys the same switch as the manager's own messages.
    AdsManager::LogErrorDebug("error line");
    const std::vector<std::string> lines = managerLines();
    if (debug)
      EXPECT_THAT(lines, testing::Contains("error line"));
    else
      EXPECT_THAT(lines, IsEmpty());
    EXPECT_EQ(fakeAd("video")->shows, 1) << "debug " << debug;
  }
}

// Ad type 3 and game state 5 are made with casts, so the fallback is checked for raw numbers as
// well as for NONE.
TEST_F(AdsManagerTest, DisplayNamesCoverTheirRangesAndFallBackToDummy) {
  EXPECT_EQ(AdsManager::GetAdNetworkName(eAdsNetwork::IRONSOURCE), "IronSource");
  EXPECT_EQ(AdsManager::GetAdNetworkName(eAdsNetwork::PELAGOADS), "PelagoAds");
  EXPECT_EQ(AdsManager::GetAdNetworkName(eAdsNetwork::NONE), "Dummy");
  EXPECT_EQ(AdsManager::GetAdTypeName(eAdsType::VIDEO), "Video Ad");
  EXPECT_EQ(AdsManager::GetAdTypeName(static_cast<eAdsType>(3)), "Dummy");
  EXPECT_EQ(AdsManager::GetGameStateName(eGameStates::GAMEPLAY), "Game Play");
  EXPECT_EQ(AdsManager::GetGameStateName(eGameStates::NONE), "Dummy");
  EXPECT_EQ(AdsManager::GetGameStateName(static_cast<eGameStates>(5)), "Dummy");
}

}  // namespace
}  // namespace game
