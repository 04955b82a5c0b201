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
    // The measured setup: two rasteriser threads, and no display needed.
    setenv("LP_NUM_THREADS", "2", 0);
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::Log::setEcho(false);
    eng::registerEngineTypes();
    eng::EngineOptions eo;
    eo.dataRoot = std::string(LR_SOURCE_DIR) + "/tests/fixtures";
    engine = std::make_unique<eng::Engine>(eo);
    window = std::make_unique<eng::sdl::GameWindow>(*engine);
    eng::sdl::GameWindowOptions wo;
    wo.scripted = true;
    wo.vsync = false;
    wo.audio = false;
    wo.dataRoot = eo.dataRoot;
    wo.modelFolders = {eo.dataRoot + "/models", std::string(LR_SOURCE_DIR) + "/data/models"};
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
    window->pumpEvents();
    engine->step(dt);
    window->draw();
    window->present();
    window->renderer().finish();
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
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(state.max_iterations));
  const auto start = Clock::now();
  const double cpuStart = bench::processCpuSeconds();
  for (auto _ : state) {
    const auto t = Clock::now();
    w.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
  }
  const double total = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = bench::processCpuSeconds() - cpuStart;
  const auto& stats = w.window->renderer().stats();
  bench::reportFrames(state, ms, total, cpu);
  state.counters["first_frame_s"] = w.firstFrameSeconds;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["instances"] = stats.scene.instances;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  if (const char* shot = std::getenv("LR_BENCH_SCREENSHOT")) {
    std::string err;
    if (!w.window->screenshot(shot, err)) std::cerr << err << "\n";
  }
}
BENCHMARK(BM_BusySceneFrame)->Iterations(900)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The window and its GL context go before the engine, and both before the process's
  // statics (the drivers' among them) are torn down.
  if (auto& w = busyWindowSlot()) {
    w->window.reset();
    w->engine.reset();
    w.reset();
  }
  return 0;
}
