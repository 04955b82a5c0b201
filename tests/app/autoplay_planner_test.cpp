// The autoplay bot's choice of gesture for the obstacles in front of it.
#include <gtest/gtest.h>

#include "app/common/autoplay_planner.h"

namespace {

using app::autoplay::Hazard;
using app::autoplay::Move;
using app::autoplay::Obstacle;

// An obstacle in a lane (x -3.5, 0, 3.5), its near face `ahead` units in front of the runner.
Obstacle at(int lane, float ahead, float length, float bottom, float top, Hazard h = Hazard::Deadly) {
  // Lane 0 gives x -3.5, lane 1 gives 0 and lane 2 gives 3.5.
  float x = (lane - 1) * 3.5f;
  // The 0.6 matches the frontZ the tests set, so ahead 12 with length 1 spans z 12.6 to 13.6. The
  // box is 3 wide, which leaves a gap of 0.5 between neighbouring lanes.
  return {h, {{x - 1.5f, bottom, 0.6f + ahead}, {x + 1.5f, top, 0.6f + ahead + length}}};
}

// The name becomes the test's suffix, so GoogleTest needs it unique within the suite and made of
// letters, digits or underscores.
struct PlanCase {
  const char* name;
  std::vector<Obstacle> obstacles;
  Move expected;
};

// GoogleTest finds this by argument type and prints the name when a case fails, instead of the
// struct's raw bytes.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class AutoplayPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(AutoplayPlan, PicksTheGestureACarefulPlayerWould) {
  app::autoplay::RunnerView r;  // middle lane, on the ground, at z 0, 50 units/s
  r.backZ = -0.6f;
  r.frontZ = 0.6f;
  EXPECT_EQ(app::autoplay::plan(r, GetParam().obstacles), GetParam().expected);
}

// These two run from the runner's front face to 100 units on, so together they close both side
// lanes and leave a jump, a roll or no move.
const Obstacle kTrainLeft = at(0, 0, 100, 0, 6);
const Obstacle kTrainRight = at(2, 0, 100, 0, 6);
// A wall between the left and middle lanes, alongside the runner.
const Obstacle kTunnelWall{Hazard::Deadly, {{-2.0f, 0, -5}, {-1.6f, 5.2f, 40}}};

// Several rows differ in one thing, which shows what decides the move: the same low barricade is
// jumped at 12 units but not yet at 40, a roof 20 units ahead turns that jump into None, and
// kTunnelWall turns a Left into None.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayPlan,
    ::testing::Values(
        PlanCase{"NothingAhead", {}, Move::None},
        PlanCase{"TrainAheadGoesToTheOpenSide", {at(1, 40, 24, 0, 6), kTrainLeft}, Move::Right},
        PlanCase{"LowBarricadeCloseIsJumped", {at(1, 12, 1, 0, 1.6f), kTrainLeft, kTrainRight}, Move::Up},
        PlanCase{"LowBarricadeFarWaits", {at(1, 40, 1, 0, 1.6f), kTrainLeft, kTrainRight}, Move::None},
        PlanCase{"HighBarricadeIsRolledUnder",
                 {at(1, 10, 1, 2.2f, 5, Hazard::DeadlyUnlessRolling), kTrainLeft, kTrainRight}, Move::Down},
        PlanCase{"NoJumpUnderARoof", {at(1, 12, 1, 0, 1.6f), at(1, 20, 60, 4, 5.2f), kTrainLeft, kTrainRight},
                 Move::None},
        PlanCase{"BlockedAheadGoesLeft", {at(1, 20, 24, 0, 6), at(2, 10, 50, 0, 6)}, Move::Left},
        PlanCase{"NoLaneChangeThroughATunnelWall", {at(1, 20, 24, 0, 6), at(2, 10, 50, 0, 6), kTunnelWall},
                 Move::None}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

struct SeekCase {
  const char* name;
  int letterLane;
  float letterAhead;
  std::vector<Obstacle> obstacles;
  Move expected;
};

void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }

class AutoplaySeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(AutoplaySeek, GoesForALetterOnlyWhenItsLaneIsOpenUpToIt) {
  app::autoplay::RunnerView r;
  r.backZ = -0.6f;
  r.frontZ = 0.6f;
  const SeekCase& c = GetParam();
  // seek takes the letter's z rather than its distance, so 60 units ahead is passed as 60.6.
  EXPECT_EQ(app::autoplay::seek(r, c.obstacles, c.letterLane, r.frontZ + c.letterAhead), c.expected);
}

// The train rows turn on order along the track: one covering 30 to 54 units ahead blocks a letter
// at 60, while one starting at 50 does not matter to a letter at 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplaySeek,
    ::testing::Values(SeekCase{"OpenLaneToTheRight", 2, 60, {}, Move::Right},
                      SeekCase{"TwoLanesAwayOneStepFirst", 0, 60, {}, Move::Left},
                      SeekCase{"AlreadyInItsLane", 1, 60, {}, Move::None},
                      SeekCase{"TooCloseToReach", 2, 10, {}, Move::None},
                      SeekCase{"ATrainBeforeItStays", 2, 60, {at(2, 30, 24, 0, 6)}, Move::None},
                      SeekCase{"ATrainBehindItIsNoMatter", 2, 30, {at(2, 50, 24, 0, 6)}, Move::Right}),
    [](const auto& p) { return std::string(p.param.name); });

// A lane the bot cannot place (a scene that sets another) gets no gesture and no read
// past the three lanes.
TEST(AutoplayPlan, ALaneOutsideTheThreeGetsNoGesture) {
  // The track is not empty, so None from plan cannot be put down to having nothing ahead.
  const std::vector<Obstacle> ahead = {at(1, 20, 24, 0, 6), at(0, 12, 1, 0, 1.6f)};
  // The valid lanes are 0 to 2, so -1 and 3 are the nearest values outside them.
  for (int lane : {-1, 3, 1000}) {
    app::autoplay::RunnerView r;
    r.lane = lane;
    r.backZ = -0.6f;
    r.frontZ = 0.6f;
    EXPECT_EQ(app::autoplay::plan(r, ahead), Move::None) << "lane " << lane;
    EXPECT_EQ(app::autoplay::planLanding(r, 20, ahead), Move::None) << "lane " << lane;
    EXPECT_EQ(app::autoplay::seek(r, {}, 0, 60), Move::None) << "lane " << lane;
  }
}

}  // namespace
