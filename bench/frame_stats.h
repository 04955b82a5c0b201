// Measuring helpers shared by the drawing benchmarks.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace bench {

// Processor time of every thread (the rasteriser's included): the work, whatever the load.
inline double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

inline double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Frames per second, median, 99th percentile and worst frame from frame times in ms.
inline void reportFrames(benchmark::State& state, std::vector<double> ms, double wallSeconds, double cpuSeconds) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double f) { return ms[std::min(ms.size() - 1, static_cast<size_t>(f * static_cast<double>(ms.size())))]; };
  state.counters["fps"] = static_cast<double>(ms.size()) / wallSeconds;
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
  state.counters["cpu_ms_per_frame"] = cpuSeconds * 1000.0 / static_cast<double>(ms.size());
  state.counters["peak_mb"] = peakMegabytes();
}

}  // namespace bench
