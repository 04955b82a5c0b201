// The real game in a window during a run: "Game Play" from data/, straight into a run (the
// quick start), played by the autoplay bot through its swipes, at 540 x 960 under
// Mesa's software renderer with two threads. Targets: >= 120 fps, p99 < 8.3 ms, < 150 MB,
// first frame < 0.5 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/common/autoplay.h"
#include "app/common/options.h"
#include "app/common/setup.h"
#include "bench/frame_stats.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdl/game_window.h"
#include "engine/store/settings_store.h"
#include "game/core/ScriptDontDestory.h"
#include "game/runner/PlayerScript.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProgramStart = Clock::now();

struct GameWindow {
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::sdl::GameWindow> window;
  double firstFrameSeconds = 0;
  std::string error;

  bool open() {
    setenv("LP_NUM_THREADS", "2", 0);
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::Log::setEcho(false);
    app::registerEverything();
    app::Options o;
    o.dataRoot = std::string(LR_SOURCE_DIR) + "/data";
    o.dataDir = "";  // progress in memory: the benchmark must not touch a player's save
    engine = app::makeEngine(o);
    window = std::make_unique<eng::sdl::GameWindow>(*engine);
    eng::sdl::GameWindowOptions wo;
    wo.scripted = true;
    wo.vsync = false;
    wo.audio = false;
    wo.dataRoot = o.dataRoot;
    wo.modelFolders = {o.dataRoot + "/models"};
    if (!window->open(wo, error)) return false;
    engine->store().setInt("GDRPEnable", 1);
    if (!engine->loadSceneNow("Game Play")) {
      error = "cannot load the scene Game Play";
      return false;
    }
    game::ScriptDontDestory::Instance()->checkFromGameOver = true;
    app::setAutoplay(true);
    frame();
    firstFrameSeconds = std::chrono::duration<double>(Clock::now() - kProgramStart).count();
    // Let the chain build and the run reach its pace before measuring.
    for (int i = 0; i < 120; ++i) frame();
    return true;
  }

  void frame() {
    window->pumpEvents();
    engine->step(1.0 / 60.0);
    window->draw();
    window->present();
    window->renderer().finish();
  }
};

std::unique_ptr<GameWindow>& slot() {
  static std::unique_ptr<GameWindow> w;
  return w;
}

void BM_GameRunFrame(benchmark::State& state) {
  auto& w = slot();
  if (!w) {
    w = std::make_unique<GameWindow>();
    w->open();
  }
  if (!w->window || !w->error.empty()) {
    state.SkipWithError(("no window: " + w->error).c_str());
    return;
  }
  std::vector<double> ms;
  const auto start = Clock::now();
  const double cpuStart = bench::processCpuSeconds();
  for (auto _ : state) {
    const auto t = Clock::now();
    w->frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
  }
  bench::reportFrames(state, ms, std::chrono::duration<double>(Clock::now() - start).count(),
                      bench::processCpuSeconds() - cpuStart);
  state.counters["first_frame_s"] = w->firstFrameSeconds;
  state.counters["draw_calls"] = w->window->renderer().stats().drawCalls;
  if (game::PlayerScript* p = game::PlayerScript::instance()) state.counters["runner_z"] = p->transform().position().z;
  if (const char* shot = std::getenv("LR_BENCH_SCREENSHOT")) {
    std::string err;
    if (!w->window->screenshot(shot, err)) std::cerr << err << "\n";
  }
}
BENCHMARK(BM_GameRunFrame)->Iterations(1800)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The window and its GL context go before the engine, both before the process's statics.
  if (auto& w = slot()) {
    w->window.reset();
    w->engine.reset();
    w.reset();
  }
  return 0;
}
