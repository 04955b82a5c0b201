// The score-band analytics event chosen at each game over.
#include <gtest/gtest.h>

#include "game/ui/hud/GameOverPannel.h"

namespace {

// Runs scoreBandEvent over scores at or beside band edges and compares the names by content. An
// upper limit belongs to the next band: 299 gives Above_Meter_300, 300 gives Above_Meter_500, and
// 2000000000 still gets the last name.
TEST(ScoreBands, EachScoreFallsIntoItsBand) {
  struct Case {
    int score;
    const char* event;
  } cases[] = {{0, "Above_Meter_300"},        {299, "Above_Meter_300"},    {300, "Above_Meter_500"},
               {999, "Above_1000_Meter"},     {1000, "Above_1500_Meter"},  {4999, "Above_5000_Meter"},
               {5000, "Above_8000_Meter"},    {9999, "Above_10000_Meter"}, {21999, "Above_22000_Meter"},
               {27999, "Above_28000_Meter"},  {28000, "Above_30000_Meter"}, {2000000000, "Above_30000_Meter"}};
  for (auto& c : cases) EXPECT_STREQ(game::GameOverPannel::scoreBandEvent(c.score), c.event) << c.score;
}

}  // namespace
