// The game's own logic, frame by frame, over ten minutes of a run at speed 55 (headless, the
// real game scene, collisions off): every step timed by the thread's processor time, and every
// allocation of the game thread counted per frame.
// Targets: p99 under 20 µs, no frame after the first over 200 µs; after the first minute no
// allocation outside the frames of a platform recycle. The allocations counted are those of
// the frames after minute 1 other than a recycle's frame and the one after it (where the
// new block starts); a line per seed says how many frames that is. Another line says what
// the slowest 1% of frames held (bench/frame_events.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/frame_events.h"
#include "bench/run_start.h"
#include "engine/physics/physics_world.h"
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
    bench::FrameEvents events(kMinutes * kFramesPerMinute);
    uint64_t steadyAllocs = 0, steadyWorst = 0, recycleAllocs = 0;
    int allocatingFrames = 0, recycles = 0, steadyFrames = 0;
    bool startFrame = false;  // the frame after a recycle, when the new block starts
    for (int f = 0; f < kMinutes * kFramesPerMinute; ++f) {
      runner->speed = kSpeed;
      const int laid = blocks->blocksLaid;
      const size_t volumes = e->physics().colliderCount(), calls = e->scheduler().pendingCount();
      const size_t objects = e->objectCount();
      const uint64_t a0 = bench::allocations();
      const double t0 = bench::cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      if (f == kFramesPerMinute) bench::traceFrames();
      e->step(1.0 / bench::kRunFps);
      micros.push_back((bench::cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0) * 1e6);
      const uint64_t used = bench::allocations() - a0;
      game::Game::gameState = game::Game::GameState::Playing;
      const bool recycled = blocks->blocksLaid != laid;
      bench::FrameRecord record{micros.back(), 0, static_cast<int>(e->physics().colliderCount()),
                                static_cast<int>(e->scheduler().pendingCount())};
      auto mark = [&](bool happened, uint32_t event) { record.events |= happened ? event : 0; };
      mark(recycled, bench::kRecycle);
      mark(startFrame, bench::kBlockStart);
      mark(e->physics().colliderCount() > volumes, bench::kVolumesOn);
      mark(e->physics().colliderCount() < volumes, bench::kVolumesOff);
      mark(e->scheduler().pendingCount() > calls, bench::kCallsAdded);
      mark(e->scheduler().pendingCount() < calls, bench::kCallsGone);
      mark(e->objectCount() > objects, bench::kObjectsMade);
      events.add(record);
      const bool steady = f >= kFramesPerMinute && !recycled && !startFrame;
      if (steady) {
        steadyAllocs += used;
        steadyWorst = std::max(steadyWorst, used);
        allocatingFrames += used > 0;
        ++steadyFrames;
      } else if (f >= kFramesPerMinute) {
        recycleAllocs += used;
        recycles += recycled;
      }
      bench::endTracedFrame(steady, f);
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
    std::printf("game logic, seed %d: %llu allocations in the %d frames after minute 1 outside a platform recycle "
                "and the frame after it (%.4f a frame, goal 0); %d recycles took %.1f each\n",
                static_cast<int>(state.range(0)), static_cast<unsigned long long>(steadyAllocs), steadyFrames,
                steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0.0, recycles,
                recycles ? static_cast<double>(recycleAllocs) / recycles : 0.0);
    events.report(static_cast<int>(state.range(0)));
    events.writeIfAsked(static_cast<int>(state.range(0)));
    state.counters["steady_frames"] = steadyFrames;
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
