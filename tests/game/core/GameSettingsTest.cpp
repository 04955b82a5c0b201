/*
 * Checks how settings are read from JSON and how the reader reacts to bad input. Text goes through
 * GameSettings::fromJson, files through load, and the launch-wide copy through get, which needs a
 * running TestEngine for its data root. The tests read the result next to the error lines in the
 * log, so they empty the log before the call they judge. The rule they pin down is that a fault
 * gives one error and defaults, without stopping the game.
 */
#include "game/core/GameSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// Taking the log empties it, so a second call returns just what was logged since the first. Lines
// below Error level are dropped along with it.
std::vector<std::string> errors() {
  std::vector<std::string> out;
  for (auto& line : eng::Log::take())
    if (line.level == eng::LogLevel::Error) out.push_back(line.text);
  return out;
}

TEST(GameSettingsTest, TheGamesOwnFileLoadsCleanly) {
  testing_support::TestEngine engine({.dataRoot = testing_support::gameDataRoot()});
  // Clears what engine start-up logged, so the emptiness check below concerns the settings alone.
  eng::Log::take();
  const GameSettings& s = GameSettings::get();
  EXPECT_THAT(errors(), testing::IsEmpty());
  EXPECT_FALSE(s.adAppKey.empty());
  EXPECT_FALSE(s.links.storePage.empty());
  EXPECT_FALSE(s.links.developerPage.empty());
  EXPECT_FALSE(s.links.privacyPolicy.empty());
  EXPECT_EQ(s.links.moreGamesPrefix, "market://details?id=");
  // The shipped file must leave the simulated ad network working: it fills requests, initialises
  // and has no forced banner failures.
  EXPECT_TRUE(s.adSdk.interstitialFill && s.adSdk.rewardedVideoFill && s.adSdk.bannerFill);
  EXPECT_FALSE(s.adSdk.initFails);
  EXPECT_EQ(s.adSdk.bannerLoadFailures, 0);
}

TEST(GameSettingsTest, ABadKeyIsOneErrorNamingItAndOnlyThatKeyKeepsItsDefault) {
  struct Case {
    std::string text;
    std::string named;  // the error must name this
  };
  const std::vector<Case> cases = {
      {R"({"ads": {"appKey": "k", "loadDelay": 2, "showSeconds": 9}})", "\"ads.loadDelay\""},
      {R"({"ads": {"appKey": "k", "loadDelaySeconds": "fast", "showSeconds": 9}})", "\"ads.loadDelaySeconds\""},
      {R"({"ads": {"appKey": "k", "bannerLoadFailures": 1.5, "showSeconds": 9}})", "\"ads.bannerLoadFailures\""},
      {R"({"ads": {"appKey": "k", "initFails": "no", "showSeconds": 9}})", "\"ads.initFails\""},
      {R"({"ads": {"appKey": "k", "showSeconds": 9}, "link": {}})", "\"link\""},
      {R"({"ads": {"appKey": "k", "showSeconds": 9}, "links": {"storePage": 7}})", "\"links.storePage\""},
      // Only web pages and the store app may be opened.
      {R"({"ads": {"appKey": "k", "showSeconds": 9}, "links": {"storePage": "file:///etc/passwd"}})",
       "\"links.storePage\""},
      {R"({"ads": {"appKey": "k", "showSeconds": 9}, "links": {"storePage": "javascript:alert"}})",
       "\"links.storePage\""},
      {R"({"ads": {"appKey": "k", "showSeconds": 9}, "links": {"storePage": "httpsx://a"}})", "\"links.storePage\""},
      {R"({"ads": {"appKey": "k", "showSeconds": 9}, "picture": {"renderScale": 0.5}})", "\"picture.renderScale\""},
      {R"({"ads": {"appKey": "k", "showSeconds": 9}, "picture": {"multisampling": 3}})", "\"picture.multisampling\""},
  };
  // Compared against a default-made object rather than literals, so a changed default does not
  // break the test.
  const eng::ads::LocalAdSettings defaults;
  for (const Case& c : cases) {
    eng::Log::take();
    const GameSettings s = GameSettings::fromJson(nlohmann::json::parse(c.text), "settings.json");
    const auto e = errors();
    // Stops here on a wrong count, because the next lines index e[0].
    ASSERT_EQ(e.size(), 1u) << c.text;
    EXPECT_THAT(e[0], testing::HasSubstr(c.named));
    EXPECT_THAT(e[0], testing::HasSubstr("settings.json"));
    // The good keys of the same file still apply; the bad one keeps its default.
    EXPECT_EQ(s.adAppKey, "k") << c.text;
    EXPECT_EQ(s.adSdk.showSeconds, 9) << c.text;
    // These checks run for the whole table, not just the faulty key: a key the text leaves out
    // must have its default as well, so one set of expectations fits the cases.
    EXPECT_EQ(s.adSdk.loadDelaySeconds, defaults.loadDelaySeconds) << c.text;
    EXPECT_EQ(s.adSdk.bannerLoadFailures, defaults.bannerLoadFailures) << c.text;
    EXPECT_EQ(s.adSdk.initFails, defaults.initFails) << c.text;
    EXPECT_EQ(s.links.storePage, "") << c.text;
    EXPECT_FALSE(s.picture.renderScale.has_value()) << c.text;
    EXPECT_EQ(s.picture.multisampling, PictureSettings{}.multisampling) << c.text;
  }
}

TEST(GameSettingsTest, ThePictureTakesAFixedOrAutomaticScaleAndASampleCount) {
  struct Case {
    std::string text;
    // Empty stands for the automatic scale; a number is a fixed one. The last case omits
    // multisampling and expects 4, which is therefore its default.
    std::optional<float> scale;
    int samples;
  };
  const std::vector<Case> cases = {
      {R"({"picture": {"renderScale": "auto", "multisampling": 4}})", std::nullopt, 4},
      {R"({"picture": {"renderScale": 0.75, "multisampling": 0}})", 0.75f, 0},
      {R"({"picture": {"renderScale": 1}})", 1.0f, 4},
  };
  for (const Case& c : cases) {
    eng::Log::take();
    const GameSettings s = GameSettings::fromJson(nlohmann::json::parse(c.text), "settings.json");
    EXPECT_THAT(errors(), testing::IsEmpty()) << c.text;
    EXPECT_EQ(s.picture.renderScale, c.scale) << c.text;
    EXPECT_EQ(s.picture.multisampling, c.samples) << c.text;
  }
}

TEST(GameSettingsTest, WebAndStoreLinksAreKeptWhateverTheirCase) {
  const GameSettings s = GameSettings::fromJson(
      nlohmann::json::parse(R"({"links": {"storePage": "HTTPS://a.example/x", "developerPage": "http://b.example",
                                          "moreGamesPrefix": "market://details?id="}})"),
      "settings.json");
  EXPECT_EQ(s.links.storePage, "HTTPS://a.example/x");
  EXPECT_EQ(s.links.developerPage, "http://b.example");
  EXPECT_EQ(s.links.moreGamesPrefix, "market://details?id=");
}

TEST(GameSettingsTest, AMissingOrBrokenFileIsOneErrorAndTheDefaults) {
  testing_support::TempDir dir;
  // The trailing comma and the absent last brace make this a syntax error after appKey was already
  // read. The expected empty adAppKey shows that nothing from a half-read file is applied.
  std::ofstream(dir.path() + "/broken.json") << "{\"ads\": {\"appKey\": \"k\",}";
  // A number too large for a double is not a syntax error but must not stop the game either.
  std::ofstream(dir.path() + "/huge.json") << "{\"ads\": {\"showSeconds\": 1e400}}";
  // The first name is never written, so it stands for a file that cannot be opened.
  for (const std::string name : {"absent.json", "broken.json", "huge.json"}) {
    eng::Log::take();
    const GameSettings s = GameSettings::load(dir.path() + "/" + name);
    const auto e = errors();
    ASSERT_EQ(e.size(), 1u) << name;
    EXPECT_THAT(e[0], testing::HasSubstr(name));
    EXPECT_EQ(s.adAppKey, "");
    // The store prefix has a built-in default, unlike the app key, so links to other games still
    // have a usable start without a file.
    EXPECT_EQ(s.links.moreGamesPrefix, "market://details?id=");
  }
}

TEST(GameSettingsTest, TheSettingsAreReadOncePerLaunch) {
  testing_support::TempDir root;
  // Written before the engine starts, so the file is there whichever moment the first read
  // happens.
  std::ofstream(root.path() + "/settings.json") << R"({"ads": {"appKey": "first"}})";
  testing_support::TestEngine engine({.dataRoot = root.path()});
  EXPECT_EQ(GameSettings::get().adAppKey, "first");
  // Changing the file under a running engine has no effect, as get hands out the copy it already
  // read. The restart below counts as a new launch and makes it read again.
  std::ofstream(root.path() + "/settings.json") << R"({"ads": {"appKey": "second"}})";
  EXPECT_EQ(GameSettings::get().adAppKey, "first");
  engine.restart();
  EXPECT_EQ(GameSettings::get().adAppKey, "second");
}

}  // namespace
}  // namespace game
