// The game scene with a run started the way the main menu starts one, collisions off so the
// run never ends: the headless benchmarks of a long run share it.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "app/common/setup.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/engine_types.h"
#include "game/core/Game.h"
#include "game/game_types.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/track/PlatformManager.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/navigation/MenuManager.h"

namespace bench {

constexpr int kRunFps = 60;

inline double cpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline std::unique_ptr<eng::Engine> startRun(uint64_t seed, std::string& error, double& loadCpuSeconds) {
  app::keepHeapWarm();  // as the game's programs do
  eng::Log::setEcho(false);
  eng::registerEngineTypes();
  game::registerGameTypes();
  eng::EngineOptions eo;
  eo.dataRoot = std::string(LR_SOURCE_DIR) + "/data";
  eo.seed = seed;
  auto e = std::make_unique<eng::Engine>(eo);
  const double before = cpuSeconds();
  const bool loaded = e->loadSceneNow("Game Play");
  loadCpuSeconds = cpuSeconds() - before;
  if (!loaded) {
    error = "the game scene does not load";
    return nullptr;
  }
  e->step(1.0 / kRunFps);
  auto* gpm = game::GamePlayManager::instance();
  auto* pm = game::PlatformManager::instance();
  if (!gpm || !pm) {
    error = "the game scene has no GamePlayManager or PlatformManager";
    return nullptr;
  }
  pm->gameStartFunction();
  gpm->player.setActive(true);
  if (auto* mm = game::MenuManager::Instance()) mm->PushMenu(game::GameState::HUDController);
  for (auto* d : e->findObjectsOfType<game::PlayerCollisionDetector>(true)) d->setEnabled(false);
  e->step(1.0 / kRunFps);
  game::Game::gameState = game::Game::GameState::Playing;
  return e;
}

}  // namespace bench
