#include "app/common/setup.h"

#include <cstdlib>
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

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

void keepHeapWarm() {
#if defined(__GLIBC__)
  static bool done = false;
  if (done) return;
  done = true;
  // Ten minutes of a run grow the heap by about 0.5 MB; loading the scenes takes a few MB.
  constexpr size_t kReserveBytes = size_t{16} << 20;
  mallopt(M_TRIM_THRESHOLD, 256 << 20);  // freed memory stays touched
  mallopt(M_MMAP_THRESHOLD, 32 << 20);   // blocks below this come from the warm heap too
  if (auto* reserve = static_cast<volatile char*>(std::malloc(kReserveBytes))) {
    for (size_t i = 0; i < kReserveBytes; i += 4096) reserve[i] = 0;
    std::free(const_cast<char*>(reserve));
  }
#endif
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
