#include "app/common/setup.h"

#include "app/common/headless.h"
#include "engine/core/engine_types.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/game_types.h"

namespace app {

void registerEverything() {
  eng::registerEngineTypes();
  game::registerGameTypes();
  registerGameRunnerParts();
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
