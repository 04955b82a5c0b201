/*
 * Calls the analytics operations one by one and compares the event each records with the line it
 * echoes to the log, then repeats some of them while the service fails. Events and log lines are
 * both removed when read, so a case sees only what its own call produced.
 */
#include "game/ads/CustomAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/runtime/analytics.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

class CustomAnalyticsTest : public testing::Test {
 protected:
  testing_support::TestEngine engine;
  // Returns the text of the lines logged since the last call and empties the log. Some callers
  // want only the emptying.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (auto& line : eng::Log::take()) out.push_back(line.text);
    return out;
  }
};

TEST_F(CustomAnalyticsTest, EachOperationSendsItsEventAndEchoesOnlyWhereItShould) {
  struct Case {
    // Held as a function so that it runs inside the loop, after the log has been emptied.
    std::function<void()> call;
    std::string name;
    std::string parameter;  // "" for none
    nlohmann::json value;   // null for none
    std::string echo;       // "" for none
  };
  // Event name and echo are written out separately because they can differ: level_started_3 has
  // one underscore before the number and its echo has two.
  const std::vector<Case> cases = {
      {[] { CustomAnalytics::logDesignEvent("MainMenu"); }, "MainMenu", "", nullptr, "Analytics: MainMenu"},
      {[] { CustomAnalytics::logLevelStarted("3"); }, "level_started_3", "", nullptr, "Analytics: level_started__3"},
      {[] { CustomAnalytics::logLevelFailed("7"); }, "level_failed_7", "", nullptr, "Analytics: level_failed__7"},
      {[] { CustomAnalytics::logLevelCompleted("2"); }, "level_completed_2", "", nullptr,
       "Analytics: level_completed_2"},
      {[] { CustomAnalytics::spent_virtual_currency("coins", 300); }, "spend_virtual_currency", "coins", 300, ""},
      {[] { CustomAnalytics::earn_virtual_currency("coins", 50); }, "earn_virtual_currency", "coins", 50, ""},
      {[] { CustomAnalytics::upgrade_item("Magnet", "level 2"); }, "item_updrade", "Magnet", "level 2", ""},
  };
  for (const Case& c : cases) {
    lines();
    c.call();
    const auto events = eng::Analytics::get().takeRecent();
    ASSERT_EQ(events.size(), 1u) << c.name;
    const nlohmann::json j = events[0].toJson();
    EXPECT_EQ(j["name"], c.name);
    // A missing parameter reads as "" and a missing value as null, which matches how the cases
    // write "none".
    EXPECT_EQ(j.value("parameter", ""), c.parameter) << c.name;
    EXPECT_EQ(j.contains("value") ? j["value"] : nlohmann::json(), c.value) << c.name;
    const auto echoed = lines();
    if (c.echo.empty())
      EXPECT_THAT(echoed, testing::IsEmpty()) << c.name;
    else
      EXPECT_THAT(echoed, testing::ElementsAre(c.echo));
  }
}

// upgrade_item catches the failure and logs it, while the other two operations tried here let the
// exception reach their caller.
TEST_F(CustomAnalyticsTest, OnlyTheUpgradeEventSurvivesAFailingService) {
  eng::Analytics::get().setFailure("service offline");
  EXPECT_NO_THROW(CustomAnalytics::upgrade_item("Jetpack", "level 4"));
  EXPECT_THAT(lines(), testing::ElementsAre("Analytics: Error in Analytics: service offline"));
  EXPECT_THROW(CustomAnalytics::logDesignEvent("Store"), std::runtime_error);
  EXPECT_THROW(CustomAnalytics::earn_virtual_currency("coins", 5), std::runtime_error);
  eng::Analytics::get().setFailure(std::nullopt);
  CustomAnalytics::logDesignEvent("Store");
  // Just one event is found, so the three calls made during the failure recorded nothing.
  EXPECT_EQ(eng::Analytics::get().takeRecent().size(), 1u);
}

}  // namespace
}  // namespace game
