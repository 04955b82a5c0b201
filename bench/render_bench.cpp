// The window's frame cost on a busy scene (eight track pieces, trains, barricades, sixty
// coins, scenery on both sides, three posed characters, a 3D letter and a HUD) at 540 x 960
// under Mesa's software renderer with two threads: frames per second, the 99th-percentile
// frame, the process's peak memory and the time from start to the first frame on screen.
// Targets: >= 120 fps, p99 < 8.3 ms, < 150 MB, first frame < 0.5 s.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_types.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "bench/frame_stats.h"
#include "engine/sdl/game_window.h"

namespace {

using Clock = std::chrono::steady_clock;
// Set while the program's statics start, which is as close to process start as we get.
const Clock::time_point kProgramStart = Clock::now();

constexpr const char* kScene = "Window Busy";
constexpr double kRunnerSpeed = 60;  // units per second
constexpr double kLoopLength = 120;  // the camera runs over this stretch again and again

struct BusyWindow {
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::sdl::GameWindow> window;
  double firstFrameSeconds = 0;
  std::string error;
  eng::Object* camera = nullptr;
  eng::Object* runner = nullptr;
  double z = 0;

  bool open() {
    bench::useMeasuredRasteriser();
    eng::Log::setEcho(false);
    eng::registerEngineTypes();
    eng::EngineOptions eo;
    eo.dataRoot = std::string(LR_SOURCE_DIR) + "/tests/fixtures";
    engine = std::make_unique<eng::Engine>(eo);
    window = std::make_unique<eng::sdl::GameWindow>(*engine);
    const auto wo =
        bench::measuredWindowOptions(eo.dataRoot, {eo.dataRoot + "/models", std::string(LR_SOURCE_DIR) + "/data/models"});
    if (!window->open(wo, error)) return false;
    if (!engine->loadSceneNow(kScene)) {
      error = std::string("cannot load the scene ") + kScene;
      return false;
    }
    auto& rs = engine->render();
    rs.fog = true;
    rs.fogStartDistance = 70;
    rs.fogEndDistance = 190;
    rs.fogColor = {0.49f, 0.77f, 0.96f, 1};
    eng::materials().get("track").setVector("_QOffset", {0.0016f, -0.0012f, 0, 0});
    camera = engine->find("Main Camera");
    runner = engine->find("World/Runner");
    frame();
    firstFrameSeconds = std::chrono::duration<double>(Clock::now() - kProgramStart).count();
    return true;
  }

  void frame() {
    const double dt = 1.0 / 60.0;
    z = std::fmod(z + kRunnerSpeed * dt, kLoopLength);
    if (camera) camera->transform().setPosition({0, 9, static_cast<float>(z) - 14});
    if (runner) runner->transform().setPosition({0, 0, static_cast<float>(z)});
    bench::drawFrame(*engine, *window, dt);
  }
};

std::unique_ptr<BusyWindow>& busyWindowSlot() {
  static std::unique_ptr<BusyWindow> w;
  return w;
}

BusyWindow& busyWindow() {
  auto& w = busyWindowSlot();
  if (!w) {
    w = std::make_unique<BusyWindow>();
    w->open();
  }
  return *w;
}

void BM_BusySceneFrame(benchmark::State& state) {
  BusyWindow& w = busyWindow();
  if (!w.window || !w.error.empty()) {
    state.SkipWithError(("no window: " + w.error).c_str());
    return;
  }
  benchmark::AddCustomContext("gl", w.window->window().description());
  bench::timeFrames(state, [&] { w.frame(); });
  const auto& stats = w.window->renderer().stats();
  state.counters["first_frame_s"] = w.firstFrameSeconds;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["instances"] = stats.scene.instances;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  bench::screenshotIfAsked(*w.window);
}
BENCHMARK(BM_BusySceneFrame)->Iterations(900)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, busyWindowSlot()); }
