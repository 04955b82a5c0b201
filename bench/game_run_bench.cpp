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
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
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
    bench::useMeasuredRasteriser();
    eng::Log::setEcho(false);
    app::registerEverything();
    app::Options o;
    o.dataRoot = std::string(LR_SOURCE_DIR) + "/data";
    o.dataDir = "";  // progress in memory: the benchmark must not touch a player's save
    engine = app::makeEngine(o);
    window = std::make_unique<eng::sdl::GameWindow>(*engine);
    const auto wo = bench::measuredWindowOptions(o.dataRoot, {o.dataRoot + "/models"});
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

  void frame() { bench::drawFrame(*engine, *window, 1.0 / 60.0); }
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
  bench::timeFrames(state, [&] { w->frame(); });
  state.counters["first_frame_s"] = w->firstFrameSeconds;
  state.counters["draw_calls"] = w->window->renderer().stats().drawCalls;
  if (game::PlayerScript* p = game::PlayerScript::instance()) state.counters["runner_z"] = p->transform().position().z;
  bench::screenshotIfAsked(*w->window);
}
BENCHMARK(BM_GameRunFrame)->Iterations(1800)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, slot()); }
