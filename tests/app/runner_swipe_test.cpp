// The runner in the headless runner: swipes and keys through the script move it as a
// player's fingers would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/game/services_root.h"
#include "tests/support/test_engine.h"

namespace {

using nlohmann::json;

// The script dumps five times, and the runner keeps its state between dumps, so d[0] to d[4] must
// be read in script order: a new swipe put in the middle shifts the lane that the later checks
// start from.
TEST(RunnerScript, SwipesMoveTheRunnerBetweenLanesAndIntoTheAir) {
  testing_support::ServicesRoot root;
  testing_support::TempDir data;
  auto r = testing_support::runSim(
      "wait 0.5\n"
      "swipe left\nwait 0.5\ndump\n"
      "swipe right\nswipe right\nwait 0.5\ndump\n"
      "swipe up\nframes 12\ndump\nwait 1\n"
      "swipe down\ndump\n"
      "key a\nwait 0.5\ndump\n",
      {"--data-dir", data.path(), "--data-root", root.path(), "--scene", "Runner Run"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // Fatal, because the checks below index d[0] to d[4] directly.
  ASSERT_EQ(r.lines.size(), 5u) << r.stderrText;
  std::vector<json> d;
  for (const auto& l : r.lines) d.push_back(json::parse(l));
  ASSERT_EQ(d[0]["phase"], "Playing");

  const json& left = d[0]["runner"];
  EXPECT_EQ(left["lane"], 0);
  EXPECT_FLOAT_EQ(left["x"].get<float>(), -3.5f);
  EXPECT_TRUE(left["grounded"].get<bool>());
  // Two waits of 0.5 s make about one second, or 50 units at that speed; 40 leaves slack.
  EXPECT_GT(left["z"].get<float>(), 40) << "running forward at 50 units/s";

  // From lane 0, two right swipes with no wait between them must both count: 0 to 1 to 2, which
  // leaves 1 as the previous lane.
  const json& right = d[1]["runner"];
  EXPECT_EQ(right["lane"], 2);
  EXPECT_EQ(right["previous_lane"], 1);
  EXPECT_FLOAT_EQ(right["x"].get<float>(), 3.5f);
  EXPECT_EQ(right["clips"], json::array({"Run"}));

  // Twelve frames are 0.2 s at 60 frames a second, so the dump catches the runner still in the
  // air.
  const json& up = d[2]["runner"];
  EXPECT_FALSE(up["grounded"].get<bool>());
  EXPECT_GT(up["y"].get<float>(), 4);
  EXPECT_EQ(up["clips"], json::array({"Jump"}));

  const json& down = d[3]["runner"];
  EXPECT_TRUE(down["rolling"].get<bool>());
  EXPECT_EQ(down["clips"], json::array({"Roll"}));

  // The key acts as a left swipe would, from lane 2 to lane 1, whose centre is x = 0.
  const json& key = d[4]["runner"];
  EXPECT_EQ(key["lane"], 1);
  EXPECT_FLOAT_EQ(key["x"].get<float>(), 0.0f);

  const json& camera = d[4]["camera"];
  // Both positions come from the same dump, so the distance of 14 holds whatever the runner's
  // speed.
  EXPECT_NEAR(camera["z"].get<float>(), key["z"].get<float>() - 14, 1e-3);
  EXPECT_NEAR(camera["y"].get<float>(), 9, 1e-3);
  EXPECT_TRUE(d[4]["fog"].contains("on"));
}

}  // namespace
