// lanerush: the game in a window. With --script it runs the headless runner's script
// language against the real window, one exact frame at a time, and can take screenshots.
#include <fstream>
#include <iostream>

#include "app/common/headless.h"
#include "app/common/options.h"
#include "app/common/script.h"
#include "app/common/setup.h"
#include "app/window/realtime_loop.h"
#include "app/window/window_host.h"
#include "engine/render/frame_pacer.h"
#include "engine/runtime/engine.h"
#include "engine/sdl/game_window.h"
#include "game/core/GameSettings.h"

namespace {
constexpr int kNoWindowExitCode = 3;  // no display or no GL context (the e2e helper looks for it)

// The data root's models, then the game's own (a fixture folder may hold only scenes).
std::vector<std::string> modelFolders(const app::Options& o) {
  std::vector<std::string> f{o.dataRoot + "/models"};
  std::string game = app::defaultDataRoot() + "/models";
  if (game != f[0]) f.push_back(game);
  return f;
}
}  // namespace

int main(int argc, char** argv) {
  app::Options o;
  if (auto rc = app::parseOptions(argc, argv, o, "lanerush", true)) return *rc;

  std::ifstream scriptFile;
  const bool fromStdin = o.scriptPath.empty() || o.scriptPath == "-";
  if (o.scriptGiven && !fromStdin) {
    scriptFile.open(o.scriptPath);
    if (!scriptFile) {
      std::cerr << "lanerush: cannot read the script " << o.scriptPath << "\n";
      return 2;
    }
  }

  if (!app::lockDataFolder(o, "lanerush")) return app::kDataFolderInUseExitCode;
  app::keepHeapWarm();
  app::registerEverything();
  auto enginePtr = app::makeEngine(o);
  eng::Engine& engine = *enginePtr;
  // Menus that stand still draw at a low rate; a run always at full rate.
  eng::FramePacer::setRunPlaying(app::runIsPlaying);

  eng::sdl::GameWindow window(engine);
  eng::sdl::GameWindowOptions wo;
  wo.title = "Lane Rush";
  wo.screenWidth = o.screenWidth;
  wo.screenHeight = o.screenHeight;
  wo.scripted = o.scriptGiven;
  // A scripted run stays on the exact frame clock: with a sound card pulling, voices would
  // move on in real time and clip states would differ from the headless runner's.
  wo.audio = !o.scriptGiven;
  wo.dataRoot = o.dataRoot;
  wo.modelFolders = modelFolders(o);
  const game::PictureSettings& picture = game::GameSettings::get().picture;
  wo.multisamples = picture.multisampling;
  // The command line overrides the settings file; a scripted run draws at full scale unless
  // told otherwise, so its pictures do not depend on the machine's load.
  std::optional<float> renderScale = o.renderScaleGiven ? o.renderScale : picture.renderScale;
  std::string error;
  if (!window.open(wo, error)) {
    if (window.noDisplay()) {
      std::cerr << "lanerush: no display here to play on; play on a desktop, or drive the window with a script "
                   "(its screenshot FILE lines take pictures): scripts/run-window "
                << argv[0] << " --script FILE\n";
      return kNoWindowExitCode;
    }
    std::cerr << "lanerush: " << error << "\n";
    return kNoWindowExitCode;
  }

  if (!o.scriptGiven) {
    if (!app::startFirstScene(engine, o)) {
      std::cerr << "lanerush: the game cannot start; see the log lines above\n";
      return 1;
    }
    app::runRealtime(engine, window, renderScale);
    return 0;
  }

  window.renderer().setRenderScale(renderScale.value_or(1.0f));
  app::WindowHost host(engine, window, o.fps);
  app::ScriptRunner runner(engine, host, o, std::cout);
  runner.onFirstFrame = [&] { return app::startFirstScene(engine, o); };
  app::addWindowCommands(runner.commands(), host);
  return fromStdin ? runner.run(std::cin) : runner.run(scriptFile);
}
