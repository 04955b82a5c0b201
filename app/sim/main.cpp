// lanerush-sim: the game headless, driven by a script, printing JSON lines.
#include <fstream>
#include <iostream>

#include "app/common/headless.h"
#include "app/common/options.h"
#include "app/common/script.h"
#include "app/common/setup.h"
#include "engine/runtime/engine.h"

// Each step that can refuse to run returns its own exit code. The data folder is locked before the
// engine that uses it is made.
int main(int argc, char** argv) {
  app::Options o;
  if (auto rc = app::parseOptions(argc, argv, o, "lanerush-sim", false)) return *rc;

  if (!app::lockDataFolder(o, "lanerush-sim")) return app::kDataFolderInUseExitCode;
  app::keepHeapWarm();
  app::registerEverything();
  auto enginePtr = app::makeEngine(o);
  eng::Engine& engine = *enginePtr;

  app::HeadlessHost host(engine, o.fps);
  app::ScriptRunner runner(engine, host, o, std::cout);
  // Called later by the runner, so it holds references; engine and options are declared earlier
  // and outlive it.
  runner.onFirstFrame = [&] { return app::startFirstScene(engine, o); };

  // No script path, or "-", reads the script from standard input.
  if (o.scriptPath.empty() || o.scriptPath == "-") return runner.run(std::cin);
  std::ifstream in(o.scriptPath);
  if (!in) {
    std::cerr << "lanerush-sim: cannot read the script " << o.scriptPath << "\n";
    return 2;
  }
  return runner.run(in);
}
