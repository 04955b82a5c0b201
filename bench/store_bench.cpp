// Settings store costs on a real file: a get must be a cache lookup, and a set must never
// cost a frame, not even while background checkpoints run. Pin it to one core
// (`taskset -c N`): the writer and checkpoint threads then share the game thread's core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under $TMPDIR (or /tmp), removed at the end of the run.
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/lr_store_bench_XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A store shaped like the game's: a couple of hundred keys.
void fillLikeTheGame(eng::SettingsStore& store) {
  for (int i = 0; i < 200; ++i) store.setInt("setting." + std::to_string(i), i);
}

void BM_GetIntCacheHit(benchmark::State& state) {
  eng::Log::setEcho(false);
  BenchFolder folder;
  eng::SettingsStore store(folder.path());
  fillLikeTheGame(store);
  store.setInt("coins", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("coins"));
  if (!store.persistent()) state.SkipWithError("store is not on a file");
}
BENCHMARK(BM_GetIntCacheHit);

void BM_SetInt(benchmark::State& state) {
  eng::Log::setEcho(false);
  BenchFolder folder;
  eng::SettingsStore store(folder.path());
  fillLikeTheGame(store);
  int32_t value = 0;
  for (auto _ : state) store.setInt("coins", ++value);
  if (!store.persistent()) state.SkipWithError("store is not on a file");
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

// Sorted latencies as counters: the rare slow one shows in the tail, not in an average.
void reportLatencies(benchmark::State& state, std::vector<double>& micros, const std::string& prefix = "") {
  std::sort(micros.begin(), micros.end());
  auto at = [&](double fraction) {
    return micros[std::min(micros.size() - 1, static_cast<size_t>(fraction * static_cast<double>(micros.size())))];
  };
  auto countOver = [&](double limitMicros) {
    return static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), limitMicros));
  };
  state.counters[prefix + "median_us"] = at(0.5);
  state.counters[prefix + "p99_us"] = at(0.99);
  state.counters[prefix + "p999_us"] = at(0.999);
  state.counters[prefix + "max_us"] = micros.back();
  state.counters[prefix + "over_50us"] = countOver(50.0);
  if (prefix.empty()) state.counters["over_1ms"] = countOver(1000.0);
}

// The game thread's own processor time: what a set costs it, without the time it sat
// descheduled on a busy machine.
double threadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Each call of one operation, timed three ways: the wall clock (the plain counters), the
// thread's processor time (cpu_), and the smaller of the two (own_). Reading the processor
// clock is a system call, and on a virtual machine the kernel's and the host's work around
// it is charged to the thread: a plain read shows tens of microseconds there now and then.
// A call cannot have used more processor time than passed on the wall clock, nor more than
// the thread was charged, so own_ bounds the call's own cost from above without that noise.
// allocs counts the thread's allocations inside the calls after the first `warmup`.
struct CallTimes {
  std::vector<double> wall, cpu, own;
  uint64_t allocations = 0;

  explicit CallTimes(size_t count) {
    // Touched now, so that recording a time never takes a page fault inside the loop.
    for (auto* v : {&wall, &cpu, &own}) {
      v->assign(count, 0.0);
      v->clear();
    }
  }
  template <class F>
  void time(size_t index, size_t warmup, F&& call) {
    using Clock = std::chrono::steady_clock;
    const uint64_t allocsBefore = bench::allocations();
    const double cpuStart = threadMicros();
    const auto start = Clock::now();
    call();
    const double wallMicros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const double cpuMicros = threadMicros() - cpuStart;
    if (index >= warmup) allocations += bench::allocations() - allocsBefore;
    wall.push_back(wallMicros);
    cpu.push_back(cpuMicros);
    own.push_back(std::min(wallMicros, cpuMicros));
  }
  void report(benchmark::State& state) {
    reportLatencies(state, wall);
    reportLatencies(state, cpu, "cpu_");
    reportLatencies(state, own, "own_");
    state.counters["allocs"] = static_cast<double>(allocations);
  }
};

std::vector<std::string> cycleKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) keys.push_back("setting." + std::to_string(i));
  return keys;
}

// The game thread's cost of each of many sets in a row, while the writer thread commits
// them and checkpoints run: a set must never wait on SQLite or the disk, nor allocate once
// its keys are known.
void BM_SetLatencyDistribution(benchmark::State& state) {
  eng::Log::setEcho(false);
  bench::countThisThread();
  const size_t count = static_cast<size_t>(state.range(0));
  const size_t warmup = 1000;
  const std::vector<std::string> keys = cycleKeys();
  CallTimes times(count);
  double walMegabytes = 0;
  for (auto _ : state) {
    BenchFolder folder;
    eng::StoreOptions options;
    options.writerThread = state.range(1) != 0;
    eng::SettingsStore store(folder.path(), options);
    if (!store.persistent()) {
      state.SkipWithError("store is not on a file");
      return;
    }
    fillLikeTheGame(store);
    rusage ru0{};
    getrusage(RUSAGE_THREAD, &ru0);
    for (size_t i = 0; i < count; ++i) {
      // Keys cycle so the WAL sees different pages, as a game writing many settings would.
      times.time(i, warmup, [&] { store.setInt(keys[i % keys.size()], static_cast<int32_t>(i)); });
      // A frame end every 16 sets, as in the game.
      if (i % 16 == 15) store.endOfFrame();
    }
    rusage ru1{};
    getrusage(RUSAGE_THREAD, &ru1);
    // The game thread's page faults in the loop: a set must take none.
    state.counters["page_faults"] =
        static_cast<double>((ru1.ru_minflt - ru0.ru_minflt) + (ru1.ru_majflt - ru0.ru_majflt));
    store.waitForWrites();
    // The log must stay bounded through the burst, not only be emptied by the final save.
    std::error_code ec;
    walMegabytes = static_cast<double>(fs::file_size(fs::path(folder.path()) / "prefs.db-wal", ec)) / (1 << 20);
  }
  state.counters["wal_mb"] = walMegabytes;
  times.report(state);
}
// With the writer thread, and without it as where there are no threads: there the frame's
// end commits, untimed here, and a set's own cost is the same work with no other thread about.
BENCHMARK(BM_SetLatencyDistribution)
    ->ArgNames({"sets", "writer_thread"})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same loop with a read in place of the set: what this machine alone puts in the tail
// of each measure, to read the figures above against.
void BM_GetLatencyDistributionForComparison(benchmark::State& state) {
  eng::Log::setEcho(false);
  bench::countThisThread();
  const size_t count = static_cast<size_t>(state.range(0));
  const std::vector<std::string> keys = cycleKeys();
  CallTimes times(count);
  for (auto _ : state) {
    BenchFolder folder;
    eng::SettingsStore store(folder.path());
    fillLikeTheGame(store);
    int64_t sum = 0;
    for (size_t i = 0; i < count; ++i) times.time(i, 0, [&] { sum += store.getInt(keys[i % keys.size()]); });
    benchmark::DoNotOptimize(sum);
  }
  times.report(state);
}
BENCHMARK(BM_GetLatencyDistributionForComparison)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
