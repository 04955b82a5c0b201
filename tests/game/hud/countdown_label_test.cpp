// The countdown label toward the next daily word.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/ui/hud/_Timer.h"
#include "tests/support/test_engine.h"

namespace {

// A wall-clock time in ISO form and the exact label expected for it, spaces included.
struct Case {
  const char* clock;
  const char* firstLabel;
};

class CountdownLabel : public ::testing::TestWithParam<Case> {};

TEST_P(CountdownLabel, FirstRefreshShowsTheDocumentedText) {
  testing_support::TestEngine te;
  // Ties the given time to the engine's current real time, from which the clock then runs on. The
  // parse result is dereferenced unchecked, so the text has to be a valid date.
  te->clock().set(*eng::DateTime::parseIso(GetParam().clock), te->time().realTime);
  eng::Object* o = te->createObject("timer");
  o->setActive(false);
  auto* text = o->addComponent<eng::Text>();
  auto* t = o->addComponent<game::_Timer>();
  t->timerText = text;
  o->setActive(true);
  // Long enough for the first refresh and well short of the next one a second later.
  te.seconds(0.1);
  EXPECT_EQ(text->text, GetParam().firstLabel);
}

// At 14:25:40 the label reads 24 - 14 = 10, 60 - 25 = 35 and 40 - 1 = 39, and second 0 gives 59. A
// minute count of 5 is written "05", but a count of 1 stays "1".
INSTANTIATE_TEST_SUITE_P(Clocks, CountdownLabel,
                         ::testing::Values(Case{"2026-12-22T23:59:05", "1 : 1 : 04"},
                                           Case{"2026-12-22T23:55:30", "1 : 05 : 29"},
                                           Case{"2026-12-22T00:00:30", "24 : 60 : 29"},
                                           Case{"2026-12-22T14:25:40", "10 : 35 : 39"},
                                           Case{"2026-12-22T14:25:00", "10 : 35 : 59"}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

struct Ticking : ::testing::Test {
  testing_support::TestEngine te;
  eng::Text* text = nullptr;
  eng::Object* o = nullptr;
  // The component is added and given its text while the object is off, so the first refresh
  // already has somewhere to write.
  void start(const char* clock) {
    te->clock().set(*eng::DateTime::parseIso(clock), te->time().realTime);
    o = te->createObject("timer");
    o->setActive(false);
    text = o->addComponent<eng::Text>();
    o->addComponent<game::_Timer>()->timerText = text;
    o->setActive(true);
  }
};

TEST_F(Ticking, SingleDigitSecondsThenTheWrapToTheNextMinute) {
  start("2026-12-22T14:25:40");
  // The label starts at 39 and thirty refreshes take it down to 09.
  te.seconds(30.1);
  EXPECT_EQ(text->text, "10 : 35 : 09");
  te.seconds(8);
  EXPECT_EQ(text->text, "10 : 35 : 01");
  // After 01 comes 59 with the minute lowered by one; 00 is not shown in between.
  te.seconds(1);
  EXPECT_EQ(text->text, "10 : 34 : 59");
}

TEST_F(Ticking, TheMinuteCountCarriesIntoTheHoursInsteadOfGoingNegative) {
  start("2026-12-22T14:59:02");
  te.seconds(1.1);    // 14:59:01 -> wrap: minute count 60
  EXPECT_EQ(text->text, "10 : 00 : 59");
  // The label runs from 59 to 01 in 58 refreshes, and the 59th has no minute left to take, so the
  // hour drops from 10 to 9 and the minutes return to 59.
  te.seconds(59);     // the next wrap carries
  EXPECT_EQ(text->text, "9 : 59 : 59");
}

TEST_F(Ticking, StandsStillWhilePausedAndDoesNotDoubleAfterReenabling) {
  start("2026-12-22T14:25:40");
  te.seconds(2.1);
  EXPECT_EQ(text->text, "10 : 35 : 37");
  // The refreshes follow scaled time and stop, while the clock follows real time and moves on by
  // these 5 s.
  te->setTimeScale(0);
  te.seconds(5);
  EXPECT_EQ(text->text, "10 : 35 : 37");
  te->setTimeScale(1);
  o->setActive(false);
  o->setActive(true);  // restarts from the clock: 14:25:47 now
  // The restart shows 47 - 1 = 46 and three refreshes lead to 43. A second loop left over from
  // before the switch-off would have led to 40.
  te.seconds(3.1);     // three refreshes, not six
  EXPECT_EQ(text->text, "10 : 35 : 43");
}

}  // namespace
