// lanerush-sim: the game headless, driven by a script, printing JSON lines.
#include <fstream>
#include <iostream>

#include "app/common/headless.h"
#include "app/common/options.h"
#include "app/common/script.h"
#include "engine/core/engine.h"
#include "engine/core/engine_types.h"
#include "game/game_types.h"

int main(int argc, char** argv) {
  app::Options o;
  if (auto rc = app::parseOptions(argc, argv, o, "lanerush-sim", false)) return *rc;

  eng::registerEngineTypes();
  game::registerGameTypes();
  app::registerGameRunnerParts();

  eng::EngineOptions eo;
  eo.dataRoot = o.dataRoot;
  eo.dataDir = o.dataDir;
  eo.seed = o.seed;
  eo.screenWidth = o.screenWidth;
  eo.screenHeight = o.screenHeight;
  eng::Engine engine(eo);
  if (o.clock) engine.clock().set(*o.clock, 0);

  app::HeadlessHost host(engine, o.fps);
  app::ScriptRunner runner(engine, host, o, std::cout);
  runner.onFirstFrame = [&] { app::startFirstScene(engine, o); };

  if (o.scriptPath.empty() || o.scriptPath == "-") return runner.run(std::cin);
  std::ifstream in(o.scriptPath);
  if (!in) {
    std::cerr << "lanerush-sim: cannot read the script " << o.scriptPath << "\n";
    return 2;
  }
  return runner.run(in);
}
