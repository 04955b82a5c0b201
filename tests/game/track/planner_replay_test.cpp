// The fairness planner's moves, fed frame by frame to the real runner over real blocks,
// get her through alive: the planner's model of the runner is the game's own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/track/BlockScript.h"
#include "game/track/landing_stretch.h"
#include "tests/game/track/live_run.h"

namespace {

using game::lanes::LanePlanner;
using game::lanes::Move;

class PlannerReplay : public ::testing::TestWithParam<float> {};

TEST_P(PlannerReplay, EveryBlockTemplateIsRunThroughAliveOnThePlannersMoves) {
  const float speed = GetParam();
  track_test::LiveRun run(7);
  ASSERT_TRUE(run.start(speed, /*everyBlockInTurn=*/true));
  LanePlanner planner(run.model());
  const size_t blocks = game::BlockManager::instance()->blockTemplates.size();
  ASSERT_GE(blocks, 13u);
  int lane = run.runner->currentLane;
  int jumps = 0, rolls = 0, laneChanges = 0;
  // From block root to block root: each stretch holds one whole block.
  for (size_t b = 0; b <= blocks; ++b) {
    const float from = run.z();
    const float to = game::landing::nextBlockStart(from + 1);
    ASSERT_TRUE(std::isfinite(to)) << "no block laid ahead of z " << from;
    std::optional<std::vector<Move>> moves = planner.plan(run.course(from, to), speed, lane, planner.steadySet());
    ASSERT_TRUE(moves.has_value()) << "no way through the stretch from z " << from << " to " << to << " from lane "
                                   << lane;
    for (Move m : *moves) {
      switch (m) {
        case Move::None: break;
        case Move::Left: run.runner->LeftSwiped(); ++laneChanges; break;
        case Move::Right: run.runner->RightSwiped(); ++laneChanges; break;
        case Move::Jump: run.runner->UpSwiped(); ++jumps; break;
        case Move::Roll: run.runner->DownSwiped(); ++rolls; break;
      }
      run.te.frames(1);
      ASSERT_TRUE(run.alive()) << "killed at z " << run.z() << " in the stretch from z " << from << " to " << to;
    }
    lane = run.runner->currentLane;
    ASSERT_GE(run.z(), to - 0.05f);  // frames of float steps
    ASSERT_TRUE(run.runner->isGrounded) << "not settled at the block starting at z " << to;
  }
  // The blocks ask for every kind of move, so each was tried against the runner.
  EXPECT_GT(jumps, 0);
  EXPECT_GT(rolls, 0);
  EXPECT_GT(laneChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlannerReplay, ::testing::Values(35.0f, 55.0f),
                         [](const auto& p) { return "Speed" + std::to_string(static_cast<int>(p.param)); });

}  // namespace
