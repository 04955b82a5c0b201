/*
 * Runs the Services scene headless and checks what its dumps say about sound and ads. The script
 * takes one dump after the first frame and another a second later, on either side of the 0.5 s ad
 * load delay. The helpers pick the dumps out of the output and look up a channel by name, so the
 * test can compare the two moments.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/game/services_root.h"
#include "tests/support/test_engine.h"

namespace app {
namespace {

using nlohmann::json;

std::vector<json> dumps(const testing_support::SimResult& r) {
  std::vector<json> out;
  for (const std::string& line : r.lines) {
    // With exceptions off, a line that is not JSON parses to a discarded value, which is_object
    // then rejects.
    json j = json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("frame")) out.push_back(std::move(j));
  }
  return out;
}

// The result points into dump, so it is valid only while dump lives; an unknown name gives null.
const json* channel(const json& dump, const std::string& name) {
  for (const json& c : dump["channels"])
    if (c["channel"] == name) return &c;
  return nullptr;
}

TEST(AdsAndSoundDumpTest, TheServicesReportTheirChannelsClipStartsAndAdState) {
  testing_support::ServicesRoot root(R"({"ads": {"appKey": "k", "loadDelaySeconds": 0.5}})");
  testing_support::TempDir data;
  const auto r = testing_support::runSim("frames 1\ndump\nwait 1\ndump\n",
                                         {"--data-root", root.path(), "--data-dir", data.path(), "--scene", "Services"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto d = dumps(r);
  // Must stop the test on failure, since d[0] and d[1] are indexed below.
  ASSERT_EQ(d.size(), 2u);

  const json* music = channel(d[0], "SoundManager/BGM");
  ASSERT_NE(music, nullptr) << d[0]["channels"].dump();
  EXPECT_EQ((*music)["clip"], "menu_music");
  EXPECT_EQ((*music)["mute"], false);
  EXPECT_NE(channel(d[0], "SoundManager/oneshot"), nullptr);
  EXPECT_THAT(d[0]["sounds"], testing::Contains(json{{"channel", "SoundManager/BGM"},
                                                      {"clip", "menu_music"},
                                                      {"kind", "from start"}}));
  EXPECT_TRUE(d[1]["sounds"].empty()) << "clip starts are reported once";
  EXPECT_TRUE(d[0]["analytics"].is_array());

  EXPECT_EQ(d[0]["ads"]["active_network"], "IRONSOURCE");
  EXPECT_EQ(d[0]["ads"]["banner_shown"], false);
  EXPECT_TRUE(d[0]["ads"]["ready"].empty());
  std::vector<std::string> ready;
  for (const json& e : d[1]["ads"]["ready"]) ready.push_back(e["type"].get<std::string>() + "@" + e["placement"].get<std::string>());
  EXPECT_THAT(ready, testing::UnorderedElementsAre("INTERSTITIAL@MAINMENU", "VIDEO@INCENTIVE"));
}

}  // namespace
}  // namespace app
