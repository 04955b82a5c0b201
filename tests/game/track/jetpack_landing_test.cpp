// When a jetpack flight ends the runner falls into whatever lies below. The track keeps
// that stretch clear, so at every speed she lands, with or without a fast fall, and meets
// obstacles again only at the start of a block, where every block leaves a way through;
// and nothing the camera shows vanishes for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/track/BlockScript.h"
#include "game/track/landing_stretch.h"
#include "tests/game/track/live_run.h"

namespace {

struct LandingCase {
  float speed;
  bool fastFall;  // a roll as soon as the flight ends
};

void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.speed << (c.fastFall ? " fast fall" : ""); }

// The root of the block that holds z: the last one starting at or before it.
float blockStartBefore(float z) {
  float best = -std::numeric_limits<float>::infinity();
  eng::Object* container = game::BlockManager::instance()->blockContainer.get();
  for (eng::Object* b : container->children())
    if (b->activeSelf() && b->getComponent<game::BlockScript>() && b->transform().position().z <= z)
      best = std::max(best, b->transform().position().z);
  return best;
}

// The obstacles the camera shows ahead of the runner.
std::vector<eng::ObjRef> inView(track_test::LiveRun& run) {
  std::vector<eng::ObjRef> out;
  const float z = run.z(), far = run.te->render().mainCamera()->farClipPlane;
  eng::PhysicsWorld& world = run.te->physics();
  for (size_t i = 0; i < world.colliderCount(); ++i) {
    eng::Collider* col = world.collider(i);
    if (game::runner::hazardForTag(col->object().tag()) && col->bounds().min.z > z && col->bounds().min.z < z + far)
      out.emplace_back(&col->object());
  }
  return out;
}

class JetpackLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(JetpackLanding, TheRunnerLandsOnAClearStretchAndMeetsTheNextObstacleAtABlocksStart) {
  const LandingCase c = GetParam();
  track_test::LiveRun run(static_cast<uint64_t>(c.speed) + (c.fastFall ? 100 : 0));
  ASSERT_TRUE(run.start(c.speed));
  auto* power = game::PlayerPowerManager::instance();
  ASSERT_NE(power, nullptr);
  power->EnableJetPack();
  float endZ = -1, landedZ = -1;
  for (int frame = 0; frame < 60 * 40 && landedZ < 0; ++frame) {
    const std::vector<eng::ObjRef> seen = inView(run);
    run.te.frames(1);
    ASSERT_TRUE(run.alive()) << "killed at z " << run.z() << ", height " << run.runner->transform().position().y;
    for (const eng::ObjRef& o : seen)
      ASSERT_TRUE(o.get() && o.get()->activeInHierarchy()) << "an obstacle in view vanished at z " << run.z();
    if (endZ < 0 && !power->isJetpackEnabled) {
      endZ = run.z();
      if (c.fastFall) run.runner->DownSwiped();
    } else if (endZ >= 0 && run.runner->isGrounded) {
      landedZ = run.z();
    }
  }
  ASSERT_GT(landedZ, endZ) << "the flight never ended in a landing";

  const float settledZ = landedZ + c.speed * game::landing::kSettleSeconds;
  float nextHazard = std::numeric_limits<float>::infinity();
  eng::PhysicsWorld& world = run.te->physics();
  for (size_t i = 0; i < world.colliderCount(); ++i) {
    eng::Collider* col = world.collider(i);
    if (!game::runner::hazardForTag(col->object().tag()) || col->bounds().max.z < endZ) continue;
    EXPECT_GE(col->bounds().min.z, settledZ) << col->object().path() << " lies in the landing stretch from z " << endZ
                                             << ", landing at z " << landedZ;
    nextHazard = std::min(nextHazard, col->bounds().min.z);
  }
  ASSERT_TRUE(std::isfinite(nextHazard)) << "nothing laid ahead: the check proves nothing";
  EXPECT_GE(blockStartBefore(nextHazard), settledZ)
      << "the obstacle at z " << nextHazard << " belongs to a block begun before the runner settled";
}

INSTANTIATE_TEST_SUITE_P(Speeds, JetpackLanding,
                         ::testing::Values(LandingCase{35, false}, LandingCase{40, false}, LandingCase{45, false},
                                           LandingCase{50, false}, LandingCase{55, false}, LandingCase{35, true},
                                           LandingCase{55, true}),
                         [](const auto& p) {
                           return "Speed" + std::to_string(static_cast<int>(p.param.speed)) +
                                  (p.param.fastFall ? "FastFall" : "");
                         });

}  // namespace
