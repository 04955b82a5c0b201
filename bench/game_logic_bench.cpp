// The game's own logic, frame by frame, over ten minutes of a run at speed 55 (headless, the
// real game scene, collisions off): every step timed by the thread's processor time, and every
// allocation of the game thread counted per frame.
// Targets: p99 under 20 µs, no frame after the first over 200 µs; after the first minute no
// allocation outside the frames of a platform recycle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/run_start.h"
#include "game/core/Game.h"
#include "game/runner/PlayerScript.h"
#include "game/track/BlockManager.h"

namespace {

constexpr int kMinutes = 10;
constexpr int kFramesPerMinute = 60 * bench::kRunFps;
constexpr float kSpeed = 55;
constexpr double kSlowFrameMicros = 200;

void TenMinutesAtSpeed55(benchmark::State& state) {
  bench::countThisThread();
  for (auto _ : state) {
    std::string error;
    double loadCpu = 0;
    auto e = bench::startRun(static_cast<uint64_t>(state.range(0)), error, loadCpu);
    auto* runner = game::PlayerScript::instance();
    auto* blocks = game::BlockManager::instance();
    if (!e || !runner || !blocks) {
      state.SkipWithError(e ? "the run has no runner or block manager" : error.c_str());
      return;
    }
    std::vector<double> micros;
    micros.reserve(kMinutes * kFramesPerMinute);
    uint64_t steadyAllocs = 0, steadyWorst = 0, recycleAllocs = 0;
    int allocatingFrames = 0, recycles = 0;
    bool startFrame = false;  // the frame after a recycle, when the new block starts
    for (int f = 0; f < kMinutes * kFramesPerMinute; ++f) {
      runner->speed = kSpeed;
      const int laid = blocks->blocksLaid;
      const uint64_t a0 = bench::allocations();
      const double t0 = bench::cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      e->step(1.0 / bench::kRunFps);
      micros.push_back((bench::cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0) * 1e6);
      const uint64_t used = bench::allocations() - a0;
      game::Game::gameState = game::Game::GameState::Playing;
      const bool recycled = blocks->blocksLaid != laid;
      if (f >= kFramesPerMinute) {
        if (recycled || startFrame) {
          recycleAllocs += used;
          recycles += recycled;
        } else {
          steadyAllocs += used;
          steadyWorst = std::max(steadyWorst, used);
          allocatingFrames += used > 0;
        }
      }
      startFrame = recycled;
    }
    const int slowFrames = static_cast<int>(
        std::count_if(micros.begin() + 1, micros.end(), [](double us) { return us > kSlowFrameMicros; }));
    std::vector<double> sorted(micros.begin() + 1, micros.end());
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))]; };
    const auto worst = std::max_element(micros.begin() + 1, micros.end());
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = *worst;
    state.counters["max_at_frame"] = static_cast<double>(worst - micros.begin());
    state.counters["frames_over_200us"] = slowFrames;
    state.counters["first_frame_us"] = micros.front();
    state.counters["allocs_steady_total"] = static_cast<double>(steadyAllocs);
    state.counters["allocs_steady_frame_worst"] = static_cast<double>(steadyWorst);
    state.counters["allocating_steady_frames"] = allocatingFrames;
    state.counters["allocs_per_recycle"] = recycles ? static_cast<double>(recycleAllocs) / recycles : 0;
    state.counters["runner_z_at_end"] = runner->transform().position().z;
  }
}
BENCHMARK(TenMinutesAtSpeed55)->Arg(7)->Arg(8)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
