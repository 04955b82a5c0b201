// Ten minutes of a run in the real game scene, with collisions off: the track keeps
// coming and the pools stay bounded.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/Game.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/runner/PlayerScript.h"
#include "game/track/BlockManager.h"
#include "game/track/BlockScript.h"
#include "game/track/PlatformManager.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "tests/game/track/track_scene.h"

namespace {

// The most of one pool that any block can hold, times the blocks that can be in use at once
// (the chain's platforms, and those passed but not yet cleaned up behind the camera), or the
// members the pool makes up front if those are more.
size_t poolBound(const char* kind, game::BlockManager& bm, size_t platforms, const game::ObjectPooling& pool) {
  size_t most = 0;
  for (const eng::ObjRef& t : bm.blockTemplates) {
    auto* b = t.get()->getComponent<game::BlockScript>();
    size_t n = 0;
    for (auto* lane : {&b->leftLaneItem, &b->centerLaneItem, &b->rightLaneItem})
      for (game::ItemType c : *lane) {
        bool train = c == game::ItemType::Train, free = c == game::ItemType::None || c == game::ItemType::Barigade;
        if (std::string(kind) == "coin") n += free ? 3 : 0;
        if (std::string(kind) == "train") n += train;
      }
    most = std::max(most, n);
  }
  return std::max(most * (platforms + 2), static_cast<size_t>(pool.prewarmCount));
}

TEST(EndlessRun, TenMinutesOfRunningOverATrackThatNeverEndsWithBoundedPools) {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  ASSERT_TRUE(te->loadSceneNow("Game Play"));
  te.frames(2);
  auto* gpm = game::GamePlayManager::instance();
  ASSERT_TRUE(gpm && game::PlatformManager::instance());
  game::PlatformManager::instance()->gameStartFunction();
  gpm->player.setActive(true);
  if (auto* mm = game::MenuManager::Instance()) mm->PushMenu(game::GameState::HUDController);
  for (auto* d : te->findObjectsOfType<game::PlayerCollisionDetector>(true)) d->setEnabled(false);
  te.frames(1);
  game::Game::gameState = game::Game::GameState::Playing;

  auto* runner = game::PlayerScript::instance();
  auto* pm = game::PlatformManager::instance();
  auto& pools = *game::ObjectPoolingManager::instance();
  auto& bm = *game::BlockManager::instance();
  const auto platforms = static_cast<size_t>(pm->minNoOfPlatform);
  const size_t coinBound = poolBound("coin", bm, platforms, *pools.coinPool.get());
  const size_t redBound = poolBound("train", bm, platforms, *pools.redTrainPool.get());
  const size_t greenBound = poolBound("train", bm, platforms, *pools.greenTrainPool.get());
  float lastZ = runner->transform().position().z;
  for (int second = 1; second <= 600; ++second) {
    te.seconds(1);
    game::Game::gameState = game::Game::GameState::Playing;  // nothing else may end the run
    eng::Vec3 at = runner->transform().position();
    ASSERT_GT(at.z, lastZ + 30) << "the runner stopped at second " << second;
    ASSERT_NEAR(at.y, 0, 0.01) << "the runner fell off the track at second " << second;
    lastZ = at.z;
    float ahead = -1e9f;
    for (auto& p : pm->platformArrayList) ahead = std::max(ahead, p.get()->transform().position().z);
    ASSERT_GT(ahead, at.z + 500) << "the track runs out at second " << second;
    ASSERT_LE(pools.coinPool.get()->objectArrayList.size(), coinBound) << "second " << second;
    ASSERT_LE(pools.redTrainPool.get()->objectArrayList.size(), redBound) << "second " << second;
    ASSERT_LE(pools.greenTrainPool.get()->objectArrayList.size(), greenBound) << "second " << second;
  }
  EXPECT_GT(lastZ, 600 * 40.0f);
  EXPECT_GT(bm.blocksLaid, 50);
}

}  // namespace
