#include "app/common/setup.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/common/headless.h"
#include "engine/runtime/engine_types.h"
#include "engine/store/folder_lock.h"
#include "engine/store/prefs_file.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/game_types.h"

namespace app {

void registerEverything() {
  eng::registerEngineTypes();
  game::registerGameTypes();
  registerGameRunnerParts();
}

bool lockDataFolder(const Options& o, const char* program) {
  if (o.dataDir.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  // Held until the process ends: two copies writing one store would each lose the other's progress.
  static std::unique_ptr<eng::FolderLock> held;
  held = std::make_unique<eng::FolderLock>(o.dataDir, eng::kStoreBusyTimeoutMs);
  if (held->state() != eng::FolderLock::State::Busy) return true;
  std::cerr << program << ": another copy of the game";
  if (held->holderPid() > 0) std::cerr << " (process " << held->holderPid() << ")";
  std::cerr << " is using the data folder " << o.dataDir
            << "; close it first, or give this one another folder with --data-dir\n";
  return false;
}

std::unique_ptr<eng::Engine> makeEngine(const Options& o) {
  eng::EngineOptions eo;
  eo.dataRoot = o.dataRoot;
  eo.dataDir = o.dataDir;
  eo.seed = o.seed;
  eo.logFileName = "lanerush.log";
  eo.screenWidth = o.screenWidth;
  eo.screenHeight = o.screenHeight;
  auto engine = std::make_unique<eng::Engine>(eo);
  if (o.clock) engine->clock().set(*o.clock, 0);
  return engine;
}

bool runIsPlaying() {
  if (!eng::Engine::exists() || game::Game::gameState != game::Game::GameState::Playing) return false;
  game::GameManager* gm = game::GameManager::Instance();
  return gm && gm->currentState == game::GameState::HUDController;
}

}  // namespace app
