// The window's frame cost on a busy scene (eight track pieces, trains, barricades, sixty
// coins, scenery on both sides, three posed characters, a 3D letter and a HUD) at 540 x 960
// under Mesa's software renderer with two threads: frames per second, the 99th-percentile
// frame, the process's peak memory and the time from start to the first frame on screen.
// Targets: >= 120 fps, p99 < 8.3 ms, < 150 MB, first frame < 0.5 s.
// Variants: with and without 4x multisampling (its cost), at a fixed render scale or one
// chosen from the frame times, and under a synthetic load: spinning processes on the same
// cores as the benchmark (pin it with taskset), the scale then chosen to hold 60 fps.
// Back to back, frames measure what the machine can draw; paced, they run as the window's
// loop runs them, one per 1/60 s tick with a wait between, which is what a player sees:
// "missed_pct" counts the ticks a frame was not ready for.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/frame_stats.h"
#include "engine/core/log.h"
#include "engine/core/time_slice.h"
#include "engine/render/camera.h"
#include "engine/render/render_scale.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/engine_types.h"
#include "engine/sdl/game_window.h"
#include "game/track/track_mesh.h"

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
    game::registerTrackModel();  // the game's models include the generated track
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

// Busy processes on the cores this one may run on: a device busy with something else. One
// process takes a core's worth of the time; one per core leaves no core idle.
class SpinningLoad {
 public:
  enum Level { kNone = 0, kOneProcess = 1, kEveryCore = 2 };
  explicit SpinningLoad(long level) {
    if (level == kNone) return;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int n = sched_getaffinity(0, sizeof(cores), &cores) == 0 ? CPU_COUNT(&cores) : 1;
    for (int i = 0; i < (level == kEveryCore ? n : 1); ++i) {
      // A new program rather than a fork: a forked copy would share this process's pages
      // until written, and copying them on the first frames' writes is not the load meant.
      char self[] = "/proc/self/exe";
      char flag[] = "--spin";
      char* args[] = {self, flag, nullptr};
      pid_t pid = 0;
      if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) == 0) children_.push_back(pid);
    }
  }
  ~SpinningLoad() {
    for (pid_t pid : children_) kill(pid, SIGKILL);
    for (pid_t pid : children_) waitpid(pid, nullptr, 0);
  }
  int processes() const { return static_cast<int>(children_.size()); }

 private:
  std::vector<pid_t> children_;
};

// Arguments: samples per pixel, render scale in percent (0: chosen from the frame times),
// spinning load (0 none, 1 one process, 2 one process per core), paced at 60 fps (0 or 1).
void BM_BusySceneFrame(benchmark::State& state) {
  BusyWindow& w = busyWindow();
  if (!w.window || !w.error.empty()) {
    state.SkipWithError(("no window: " + w.error).c_str());
    return;
  }
  auto& renderer = w.window->renderer();
  renderer.setMultisamples(static_cast<int>(state.range(0)));
  eng::RenderScaleController scale(1.0 / 60.0);
  if (state.range(1) > 0) scale.fix(static_cast<float>(state.range(1)) / 100.0f);
  renderer.setRenderScale(scale.scale());
  SpinningLoad load(state.range(2));
  static bool described = [&] {
    benchmark::AddCustomContext("gl", w.window->window().description());
    return true;
  }();
  (void)described;
  double scaleSum = 0;
  int frames = 0;
  const bool paced = state.range(3) != 0;
  const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  Clock::time_point nextTick = Clock::now() + tick;
  int missed = 0;
  bench::timeFrames(state, [&] {
    const auto t = Clock::now();
    w.frame();
    const auto drawn = Clock::now();
    scale.addFrame(std::chrono::duration<double>(drawn - t).count());
    renderer.setRenderScale(scale.scale());
    scaleSum += scale.scale();
    ++frames;
    if (!paced) return;
    if (drawn > nextTick) {
      // Not ready for its tick: the picture stays on screen one tick longer.
      ++missed;
      while (nextTick < drawn) nextTick += tick;
    }
    std::this_thread::sleep_until(nextTick);
    nextTick += tick;
  });
  if (paced) state.counters["missed_pct"] = frames ? 100.0 * missed / frames : 0;
  state.counters["samples"] = renderer.multisamples();
  state.counters["scale_end"] = scale.scale();
  state.counters["scale_mean"] = frames ? scaleSum / frames : 0;
  state.counters["load_processes"] = load.processes();
  const auto& stats = renderer.stats();
  state.counters["first_frame_s"] = w.firstFrameSeconds;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["instances"] = stats.scene.instances;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  bench::screenshotIfAsked(*w.window);
}
BENCHMARK(BM_BusySceneFrame)
    ->ArgNames({"samples", "scale_pct", "load", "paced"})
    ->Args({0, 100, 0, 0})
    ->Args({4, 100, 0, 0})
    ->Args({0, 80, 0, 0})
    ->Args({0, 60, 0, 0})
    ->Args({0, 0, 0, 0})
    ->Args({0, 100, 1, 0})
    ->Args({0, 80, 1, 0})
    ->Args({0, 60, 1, 0})
    ->Args({0, 0, 1, 0})
    ->Args({0, 100, 0, 1})
    ->Args({0, 100, 1, 1})
    ->Args({0, 0, 1, 1})
    ->Args({0, 100, 2, 1})
    ->Args({0, 0, 2, 1})
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--spin") {
    // Gone with the benchmark, however it ends (a killed benchmark must not leave cores busy).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) return 0;
    eng::requestTimeSlice(0);  // another program's turns, not the frame threads' it came from
    volatile unsigned long spin = 0;
    for (;;) spin = spin + 1;
  }
  return bench::runBenchmarks(argc, argv, busyWindowSlot());
}
