// Ten minutes of a run at 60 frames per second, headless, in the real game scene: the
// track lays and recycles platforms and blocks while the runner runs (collisions off).
// Targets: the pools stop growing after the first minute; a recycle allocates nothing but
// its block; a simulated minute costs under 20 ms of processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/run_start.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/engine_types.h"
#include "game/core/Game.h"
#include "game/game_types.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/runner/PlayerScript.h"
#include "game/track/BlockManager.h"
#include "game/track/ObjectPoolingManager.h"
#include "game/track/PlatformManager.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/navigation/MenuManager.h"

namespace {

constexpr int kFps = bench::kRunFps;
constexpr int kMinutes = 10;
// 60 seconds of 60 frames make 3600 steps a simulated minute, 36000 over the whole run.
constexpr int kFramesPerMinute = 60 * kFps;

using bench::allocations;
using bench::cpuSeconds;

// The object counts of six pools at one moment. The defaulted comparison covers every field, so a
// change in a single pool makes two samples differ.
struct PoolSizes {
  size_t coin = 0, red = 0, green = 0, slant = 0, small = 0, large = 0;
  bool operator==(const PoolSizes&) const = default;
};

PoolSizes poolSizes() {
  PoolSizes s;
  auto* m = game::ObjectPoolingManager::instance();
  // Without a pooling manager the sample is all zeros, and so is the size of a pool whose
  // reference is unset.
  if (!m) return s;
  auto size = [](const eng::Ref<game::ObjectPooling>& p) { return p.get() ? p.get()->objectArrayList.size() : 0; };
  s = {size(m->coinPool), size(m->redTrainPool), size(m->greenTrainPool),
       size(m->slantTrainPool), size(m->smallBarigadePool), size(m->largeBarigadePool)};
  return s;
}

void TenMinutesOfTrack(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    double loadCpu = 0;
    bench::countThisThread();
    auto e = bench::startRun(static_cast<uint64_t>(state.range(0)), error, loadCpu);
    if (!e) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto* bm = game::BlockManager::instance();
    PoolSizes afterFirstMinute;
    double worstMinute = 0, totalCpu = 0;
    uint64_t recycleAllocs = 0, otherAllocs = 0, otherWorst = 0;
    int recycles = 0, otherFrames = 0, growthAfterFirstMinute = 0;
    bool startFrame = false;  // the frame after a recycle, when the new block starts
    for (int minute = 0; minute < kMinutes; ++minute) {
      const double before = cpuSeconds();
      for (int f = 0; f < kFramesPerMinute; ++f) {
        const int laid = bm->blocksLaid;
        // Sampled before a0 is read, so that taking the sample stays out of the frame's allocation
        // count. In the first minute nothing compares it, so an empty one will do.
        const PoolSizes sizes = minute > 0 ? poolSizes() : PoolSizes{};
        const uint64_t a0 = allocations();
        e->step(1.0 / kFps);
        // Whatever state the step left behind, the next step begins in Playing, so the run goes
        // on.
        game::Game::gameState = game::Game::GameState::Playing;
        const uint64_t used = allocations() - a0;
        const bool recycled = bm->blocksLaid != laid;
        // The first minute is a warm-up in which the pools may still grow: its allocations and
        // recycles are left out, though its processor time still counts in the mean and the worst
        // minute.
        if (minute > 0) {
          if (!(poolSizes() == sizes)) ++growthAfterFirstMinute;
          // A recycle is charged for two frames. If a block is laid in frame 100, the allocations
          // of frames 100 and 101 both go to recycleAllocs while recycles rises by one, and frame
          // 102 is an ordinary frame again unless another block was laid in it.
          if (recycled || startFrame) {
            recycleAllocs += used;
          } else {
            otherAllocs += used;
            otherWorst = std::max(otherWorst, used);
            ++otherFrames;
          }
          recycles += recycled;
        }
        startFrame = recycled;
      }
      // This is the processor time of the whole process, so work done on other threads counts too,
      // as does the benchmark's own sampling.
      const double spent = cpuSeconds() - before;
      totalCpu += spent;
      worstMinute = std::max(worstMinute, spent);
      if (minute == 0) afterFirstMinute = poolSizes();
    }
    // The pool sizes, the collider count and the runner's position must be read before the copies
    // below, which lay extra blocks in the same scene.
    const PoolSizes end = poolSizes();
    const double colliders = static_cast<double>(e->physics().colliderCount());
    auto* runner = game::PlayerScript::instance();
    const double runnerZ = runner ? runner->transform().position().z : 0;

    // What a block copy costs by itself, for comparison with a whole recycle.
    const uint64_t b0 = allocations();
    constexpr int kCopies = 20;
    // The copies lie 500 apart along the third axis, from 1,000,000 to 1,009,500, so no two share
    // a position.
    for (int i = 0; i < kCopies; ++i) bm->GenerateBlock({0, 0, 1e6f + 500.0f * static_cast<float>(i)});
    const double blockCopy = static_cast<double>(allocations() - b0) / kCopies;

    state.counters["scene_load_cpu_ms"] = loadCpu * 1e3;
    state.counters["cpu_ms_per_min_worst"] = worstMinute * 1e3;
    state.counters["cpu_ms_per_min_mean"] = totalCpu * 1e3 / kMinutes;
    state.counters["recycles_after_min1"] = recycles;
    // A run without recycles reports 0 here instead of dividing by zero.
    state.counters["allocs_per_recycle"] = recycles ? static_cast<double>(recycleAllocs) / recycles : 0;
    state.counters["allocs_block_copy"] = blockCopy;
    state.counters["allocs_other_frames_total"] = static_cast<double>(otherAllocs);
    state.counters["allocs_other_frame_worst"] = static_cast<double>(otherWorst);
    state.counters["pool_growth_frames_after_min1"] = growthAfterFirstMinute;
    state.counters["coin_pool_min1"] = static_cast<double>(afterFirstMinute.coin);
    state.counters["red_pool_min1"] = static_cast<double>(afterFirstMinute.red);
    state.counters["green_pool_min1"] = static_cast<double>(afterFirstMinute.green);
    state.counters["coin_pool_min10"] = static_cast<double>(end.coin);
    state.counters["red_pool_min10"] = static_cast<double>(end.red);
    state.counters["green_pool_min10"] = static_cast<double>(end.green);
    state.counters["slant_pool_min10"] = static_cast<double>(end.slant);
    state.counters["small_pool_min10"] = static_cast<double>(end.small);
    state.counters["large_pool_min10"] = static_cast<double>(end.large);
    state.counters["other_frames"] = otherFrames;
    state.counters["colliders_at_end"] = colliders;
    state.counters["runner_z_at_end"] = runnerZ;
  }
}
// Three seeds: three different runs of random blocks.
BENCHMARK(TenMinutesOfTrack)->Arg(7)->Arg(8)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
