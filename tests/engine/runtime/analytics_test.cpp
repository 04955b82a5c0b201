/*
 * Logs events through the shared analytics service and reads them back from both places they go: a
 * file with one JSON object per line, and a list in memory that takeRecent() empties. A test
 * engine is created first in each test, since it supplies the clock and the data folder. The file
 * outlives a restart, while the list works even when the file cannot be written or is not wanted.
 */
#include "engine/runtime/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

// A file that cannot be opened gives an empty list, while a line that is not valid JSON throws and
// fails the test.
std::vector<nlohmann::json> fileLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AnalyticsServiceTest, EachEventIsOneJsonLineInTheDataFolder) {
  testing_support::TestEngine engine;
  // The clock starts at 14:25:40 and runs for 1.5 seconds. The logged time drops the half second
  // and reads 14:25:41, while real_time keeps it.
  engine->clock().set(*DateTime::parseIso("2026-12-22T14:25:40"), engine->time().realTime);
  engine.seconds(1.5);
  Analytics& a = Analytics::get();
  a.logEvent("MainMenu");
  a.logEvent("earn_virtual_currency", "coins", 50);
  a.logEvent("item_updrade", "Magnet", "level 2");

  EXPECT_EQ(a.path(), engine.dataDir() + "/analytics.jsonl");
  const auto lines = fileLines(a.path());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["time"], "2026-12-22T14:25:41");
  EXPECT_NEAR(lines[0]["real_time"].get<double>(), 1.5, 1e-6);
  EXPECT_EQ(lines[0]["name"], "MainMenu");
  EXPECT_FALSE(lines[0].contains("parameter"));
  EXPECT_EQ(lines[1]["parameter"], "coins");
  EXPECT_EQ(lines[1]["value"], 50);
  EXPECT_EQ(lines[2]["value"], "level 2");

  // The dump's view: the same events, once.
  EXPECT_EQ(a.takeRecent().size(), 3u);
  EXPECT_TRUE(a.takeRecent().empty());

  // A new launch appends to the same file.
  engine.restart();
  Analytics::get().logEvent("Loading");
  EXPECT_EQ(fileLines(engine.dataDir() + "/analytics.jsonl").size(), 4u);
}

TEST(AnalyticsServiceTest, WithoutADataFolderEventsStayInMemory) {
  testing_support::TestEngine engine({.persistentStore = false});
  Analytics::get().logEvent("MainMenu");
  EXPECT_TRUE(Analytics::get().path().empty());
  EXPECT_EQ(Analytics::get().takeRecent().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(engine.dataDir() + "/analytics.jsonl"));
}

TEST(AnalyticsServiceTest, AFailingWriteIsLoggedOnceAndNeverThrows) {
  testing_support::TestEngine engine;
  // A folder where the file should be makes every append fail.
  std::filesystem::create_directory(engine.dataDir() + "/analytics.jsonl");
  // Lines logged during start-up are drained first, so the count covers only the two failed
  // writes.
  Log::take();
  EXPECT_NO_THROW(Analytics::get().logEvent("MainMenu"));
  EXPECT_NO_THROW(Analytics::get().logEvent("Store"));
  int errors = 0;
  for (const LogLine& line : Log::take())
    if (line.level == LogLevel::Error) {
      ++errors;
      EXPECT_NE(line.text.find("analytics.jsonl"), std::string::npos) << line.text;
    }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(Analytics::get().takeRecent().size(), 2u);
}

}  // namespace
}  // namespace eng
