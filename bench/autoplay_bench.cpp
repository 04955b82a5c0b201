// The autoplay bot as a proof of fairness in practice, and the headless runner's speed:
// ten simulated minutes of an autoplayed run (quick start, 60 frames per second) on each
// of the seeds 1 to 20, the way `lanerush-sim --quick-start --seed N` plays it.
// Targets: the bot survives all ten minutes on at least 19 of the 20 seeds; a run goes at
// least 1,500 times real time on one core (pin it with `taskset -c N`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/common/autoplay.h"
#include "app/common/options.h"
#include "app/common/setup.h"
#include "bench/alloc_counter.h"
#include "bench/run_start.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/ScriptDontDestory.h"

namespace {

constexpr int kFps = bench::kRunFps;
constexpr double kRunSeconds = 600;
constexpr int kFirstSeed = 1, kLastSeed = 20;

struct RunResult {
  bool started = false;
  int deaths = 0;
  double cpuSeconds = 0;  // scene load and every frame
  double allocationsPerFrame = 0;  // after the first minute, bot and game together
};

RunResult autoplayedRun(uint64_t seed) {
  RunResult r;
  const int deathsBefore = app::autoplayDeaths();
  const double start = bench::cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  app::Options o;
  o.dataRoot = std::string(LR_SOURCE_DIR) + "/data";
  o.dataDir = "";  // progress in memory: the benchmark must not touch a player's save
  o.seed = seed;
  auto engine = app::makeEngine(o);
  engine->store().setInt("GDRPEnable", 1);  // consent given, as on any launch after the first
  if (!engine->loadSceneNow("Game Play")) return r;
  if (game::ScriptDontDestory* keep = game::ScriptDontDestory::Instance()) keep->checkFromGameOver = true;
  app::setAutoplay(true);
  const int frames = static_cast<int>(kRunSeconds * kFps);
  const int settled = 60 * kFps;
  uint64_t allocationsBefore = 0;
  for (int f = 0; f < frames; ++f) {
    if (f == settled) allocationsBefore = bench::allocations();
    engine->step(1.0 / kFps);
  }
  r.allocationsPerFrame =
      static_cast<double>(bench::allocations() - allocationsBefore) / (frames - settled);
  app::setAutoplay(false);
  r.cpuSeconds = bench::cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
  r.deaths = app::autoplayDeaths() - deathsBefore;
  r.started = true;
  return r;
}

void TenAutoplayedMinutesOnSeeds1To20(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> timesRealTime, allocations;
    std::string deadSeeds;
    int survived = 0;
    for (int seed = kFirstSeed; seed <= kLastSeed; ++seed) {
      RunResult r = autoplayedRun(static_cast<uint64_t>(seed));
      if (!r.started) {
        state.SkipWithError("the game scene does not load");
        return;
      }
      if (r.deaths == 0)
        ++survived;
      else
        deadSeeds.append(" ").append(std::to_string(seed)).append(" (").append(std::to_string(r.deaths)).append(")");
      timesRealTime.push_back(kRunSeconds / std::max(r.cpuSeconds, 1e-9));
      allocations.push_back(r.allocationsPerFrame);
    }
    std::sort(timesRealTime.begin(), timesRealTime.end());
    std::sort(allocations.begin(), allocations.end());
    const size_t n = timesRealTime.size();
    std::printf("autoplay: survived 10 minutes on %d of %d seeds (%d..%d)%s%s\n", survived, kLastSeed - kFirstSeed + 1,
                kFirstSeed, kLastSeed, deadSeeds.empty() ? "" : "; deaths on seeds", deadSeeds.c_str());
    std::printf("autoplay: times real time on one core: min %.0f, median %.0f, max %.0f (goal 1500)\n",
                timesRealTime.front(), timesRealTime[n / 2], timesRealTime.back());
    std::printf("autoplay: allocations per frame after minute 1, bot and game: min %.2f, median %.2f, max %.2f\n",
                allocations.front(), allocations[n / 2], allocations.back());
    state.counters["seeds_survived"] = survived;
    state.counters["allocs_per_frame_median"] = allocations[n / 2];
    state.counters["x_real_time_min"] = timesRealTime.front();
    state.counters["x_real_time_median"] = timesRealTime[n / 2];
    state.counters["x_real_time_max"] = timesRealTime.back();
  }
}
BENCHMARK(TenAutoplayedMinutesOnSeeds1To20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  bench::countThisThread();  // the game and the bot run here
  eng::Log::setEcho(false);
  app::registerEverything();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
