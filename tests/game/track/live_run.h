// A run in the real game scene at one fixed speed: no difficulty steps and no pickups, so
// that what the runner meets is the track alone; collisions stay on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/runner_model.h"
#include "game/track/BlockManager.h"
#include "game/track/PlatformManager.h"
#include "game/track/lane_planner.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"
#include "game/ui/navigation/MenuManager.h"
#include "tests/support/test_engine.h"

namespace track_test {

struct LiveRun {
  testing_support::TestEngine te;
  game::PlayerScript* runner = nullptr;

  explicit LiveRun(uint64_t seed) : te({.dataRoot = testing_support::gameDataRoot(), .seed = seed}) {}

  // With everyBlockInTurn the platforms get every block template in turn, not random ones.
  bool start(float speed, bool everyBlockInTurn = false) {
    if (!te->loadSceneNow("Game Play")) return false;
    te.frames(2);
    auto* gpm = game::GamePlayManager::instance();
    auto* bm = game::BlockManager::instance();
    if (!gpm || !bm || !game::PlatformManager::instance()) return false;
    if (everyBlockInTurn) bm->testBlocks = bm->blockTemplates;
    game::PlatformManager::instance()->gameStartFunction();
    te.seconds(2);  // the chain is laid a platform at a time
    gpm->player.setActive(true);
    if (auto* mm = game::MenuManager::Instance()) mm->PushMenu(game::GameState::HUDController);
    te.frames(1);
    for (auto* gui : te->findObjectsOfType<game::GamePlayGUI>(true)) gui->setEnabled(false);
    if (auto* hud = game::HudController::Instance()) hud->cancelInvoke("PowerUpCreate");
    game::Game::gameState = game::Game::GameState::Playing;
    runner = game::PlayerScript::instance();
    if (!runner) return false;
    runner->speed = speed;
    te.frames(3);
    return runner->isGrounded;
  }

  bool alive() const { return game::Game::gameState != game::Game::GameState::GameOver; }
  float z() const { return runner->transform().position().z; }

  // Every hazard volume overlapping [fromZ, toZ), with z taken from `originZ`.
  game::lanes::Course course(float originZ, float toZ) {
    game::lanes::Course c;
    c.length = toZ - originZ;
    eng::PhysicsWorld& world = te->physics();
    for (size_t i = 0; i < world.colliderCount(); ++i) {
      eng::Collider* col = world.collider(i);
      std::optional<game::runner::Hazard> h = game::runner::hazardForTag(col->object().tag());
      if (!h) continue;
      eng::Aabb b = col->bounds();
      if (b.max.z < originZ - 5 || b.min.z > toZ + 5) continue;
      b.min.z -= originZ;
      b.max.z -= originZ;
      c.boxes.push_back({b, *h});
    }
    return c;
  }

  // The runner as the live scene makes her, for the planner.
  game::lanes::RunnerModel model() const {
    game::lanes::RunnerModel m;
    game::GameManager* gm = game::GameManager::Instance();
    for (size_t i = 0; i < 3 && i < gm->lanePositions.size(); ++i) m.laneX[i] = gm->lanePositions[i];
    m.jumpSpeed = gm->jumpHeight;
    m.gravity = gm->gravity;
    m.sideSpeed = gm->playerLeftRightSpeed;
    if (eng::CharacterController* cc = runner->controller.get()) m.size = cc->size;
    return m;
  }
};

}  // namespace track_test
