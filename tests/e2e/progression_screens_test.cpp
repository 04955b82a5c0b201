// The store, the girls and the missions in a real window: a player with coins buys a magnet
// level, browses the girls and opens the missions; the pictures show each screen finished.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/window_harness.h"

namespace {

using e2e::Region;
using e2e::Rgb;

bool green(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 30; }
bool blueDress(Rgb c) { return c.b > c.r + 80 && c.b > c.g + 30; }
bool greenDress(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 40; }

TEST(ProgressionScreens, BarsGirlsAndClaimButtonsAreDrawn) {
  e2e::WindowSession s;
  auto run = s.run("pref set coins int 1000\n"
                   "pref set GDRPEnable int 1\n"
                   "pref set Mission1 string Unlocked\n"
                   "wait 0.5\n"
                   "press StoreCallBack\n"
                   "wait 0.1\n"
                   "press PowerUpCallSelectCallBack\n"
                   "wait 0.1\n"
                   "press BuyMagnet\n"
                   "wait 0.6\n"
                   "screenshot " + s.path("power.png") + "\n"
                   "dump\n"
                   "press CharacterSelectCallBack\n"
                   "wait 0.1\n"
                   "press OnButtonPress(Next)\n"
                   "wait 0.1\n"
                   "screenshot " + s.path("skye.png") + "\n"
                   "press OnButtonPress(Next)\n"
                   "wait 0.1\n"
                   "screenshot " + s.path("ivy.png") + "\n"
                   "dump\n"
                   "press BackBtnPressed\n"
                   "press MissionsBtnCallBack\n"
                   "wait 0.2\n"
                   "screenshot " + s.path("missions.png") + "\n"
                   "dump\n"
                   "quit\n",
                   {"--data-root", e2e::gameDataRoot(), "--scene", "Game Play"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (auto& line : run.lines) EXPECT_FALSE(line.contains("error")) << line.dump();
  auto dumps = run.linesWith("store");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["store"]["magnet"]["level"], 1);
  EXPECT_EQ(dumps[2]["screen"], "MissionsPanel");
  for (auto& d : dumps)
    for (auto& [path, text] : d["texts"].items())
      EXPECT_EQ(text.get<std::string>().find("on their way"), std::string::npos) << path;

  // The magnet's bar: its first sixth filled, its last still empty.
  e2e::Picture power = s.picture("power.png");
  ASSERT_FALSE(power.empty());
  EXPECT_GT(power.share({153, 266, 180, 286}, green), 0.8);
  EXPECT_LT(power.share({318, 266, 343, 286}, green), 0.1);

  // The girl on show stands in her own dress: blue for the second, green for the third.
  e2e::Picture skye = s.picture("skye.png"), ivy = s.picture("ivy.png");
  ASSERT_FALSE(skye.empty());
  ASSERT_FALSE(ivy.empty());
  Region dress{235, 470, 305, 560};
  EXPECT_GT(skye.share(dress, blueDress), 0.4);
  EXPECT_GT(ivy.share(dress, greenDress), 0.4);

  // The unlocked mission's claim button is bright; the locked one above it is dimmed.
  e2e::Picture missions = s.picture("missions.png");
  ASSERT_FALSE(missions.empty());
  EXPECT_GT(missions.share({412, 196, 510, 234}, green), 0.4);
  EXPECT_LT(missions.share({412, 125, 510, 163}, green), 0.1);
}

}  // namespace
