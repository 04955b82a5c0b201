#include "game/track/landing_stretch.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/runner_model.h"
#include "game/track/BlockManager.h"
#include "game/track/BlockScript.h"
#include "game/track/ObjectPooling.h"

namespace game::landing {

float latestLandingZ(const PlayerScript& runner, const GameManager& gm, float flightSecondsLeft, float frameSeconds) {
  // In the air the runner keeps the velocity she left the ground with; until the flight has
  // begun that may still be the run's, so take the jetpack's own where it is more.
  const float boost = std::max(gm.speedBoostDueToJetPack, runner.speedBoostDueToJetPack);
  const eng::Vec3 flying = runner::groundDirection(boost, 1) * runner.speed;
  const float forward = std::max(runner.moveDirection.z, flying.z);
  const float climb = std::max(runner.moveDirection.y, flying.y);
  const float fallSeconds =
      runner::secondsToGround(gm.jetPackHeight, climb, gm.gravity, gm.jetPackHeight, frameSeconds);
  const float z = runner.transform().position().z;
  return z + forward * (std::max(0.0f, flightSecondsLeft) + fallSeconds + frameSeconds);
}

float nextBlockStart(float z) {
  float best = std::numeric_limits<float>::infinity();
  BlockManager* bm = BlockManager::instance();
  eng::Object* container = bm ? bm->blockContainer.get() : nullptr;
  if (!container) return best;
  for (eng::Object* block : container->children()) {
    if (!block->activeSelf() || !block->getComponent<BlockScript>()) continue;
    float at = block->transform().position().z;
    if (at >= z) best = std::min(best, at);
  }
  return best;
}

namespace {
// What leaves the track with a volume: the pool member or the block's own piece it belongs
// to, never the pool or the block itself.
eng::Object* obstacleOf(eng::Object* o) {
  while (eng::Object* up = o->parent()) {
    if (up->getComponent<ObjectPooling>() || up->getComponent<BlockScript>()) break;
    o = up;
  }
  return o;
}
}  // namespace

int clearObstacles(float fromZ, float toZ) {
  eng::PhysicsWorld& world = eng::Engine::get().physics();
  std::vector<eng::Object*> leaving;
  for (size_t i = 0; i < world.colliderCount(); ++i) {
    eng::Collider* c = world.collider(i);
    if (!runner::hazardForTag(c->object().tag())) continue;
    const eng::Aabb& b = c->bounds();
    if (b.max.z < fromZ || b.min.z >= toZ) continue;
    eng::Object* o = obstacleOf(&c->object());
    if (std::find(leaving.begin(), leaving.end(), o) == leaving.end()) leaving.push_back(o);
  }
  // Taken off after the walk: each one leaves the physics world's list.
  for (eng::Object* o : leaving) o->setActive(false);
  return static_cast<int>(leaving.size());
}

void keepLandingClear(float flightSecondsLeft) {
  PlayerScript* p = PlayerScript::instance();
  GameManager* gm = GameManager::Instance();
  if (!p || !gm) return;
  const float frameSeconds = eng::deltaTime() > 0 ? eng::deltaTime() : 1.0f / 60;
  const float landed = latestLandingZ(*p, *gm, flightSecondsLeft, frameSeconds);
  const float until = nextBlockStart(landed + p->speed * kSettleSeconds);
  // Up at the ceiling she stays there until the flight ends, out of reach of all she passes
  // over: that stays on the track, so nothing in view vanishes.
  const eng::Vec3 at = p->transform().position();
  const bool atCeiling = at.y >= gm->jetPackHeight - 0.01f;
  const float from = at.z + (atCeiling ? p->moveDirection.z * std::max(0.0f, flightSecondsLeft) : 0) - 2;
  clearObstacles(from, until);
}

}  // namespace game::landing
