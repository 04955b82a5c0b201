// The track's dump section in the headless runner: the chain, the blocks and the pools.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/test_engine.h"

namespace {

using nlohmann::json;

TEST(TrackDump, ShowsThePlatformChainTheBlocksLaidAndEveryPool) {
  testing_support::TempDir data;
  auto r = testing_support::runSim("wait 1.5\ndump\n", {"--quick-start", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  json track;
  for (const std::string& line : r.lines) {
    json j = json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("track")) track = j["track"];
  }
  ASSERT_TRUE(track.is_object());
  // Four platforms of 400, 425, 450 and 400 from -20: each root at the previous far end.
  EXPECT_EQ(track["platforms"], (json{-20, 380, 805, 1255}));
  EXPECT_EQ(track["blocks_laid"], 4);
  for (const char* pool : {"coinPool", "redTrainPool", "greenTrainPool", "slantTrainPool", "smallBarigadePool",
                           "largeBarigadePool"}) {
    ASSERT_TRUE(track["pools"].contains(pool)) << pool;
    const json& p = track["pools"][pool];
    EXPECT_GE(p["size"].get<int>(), p["active"].get<int>()) << pool;
  }
  int carsInUse = track["pools"]["redTrainPool"]["active"].get<int>() + track["pools"]["greenTrainPool"]["active"].get<int>();
  EXPECT_GE(carsInUse, 4) << "the first block alone has four train cars";
}

}  // namespace
