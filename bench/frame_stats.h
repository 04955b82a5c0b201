// Measuring helpers shared by the drawing benchmarks.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/sdl/game_window.h"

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

// The measured setup: two rasteriser threads, and no display needed.
inline void useMeasuredRasteriser() {
  setenv("LP_NUM_THREADS", "2", 0);
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// A window as measured: scripted frames, no vsync, no sound. LR_BENCH_TIME_SLICE_US sets the
// frame threads' scheduler turn to compare (0: the system's default).
inline eng::sdl::GameWindowOptions measuredWindowOptions(const std::string& dataRoot,
                                                         std::vector<std::string> modelFolders) {
  eng::sdl::GameWindowOptions wo;
  if (const char* turn = std::getenv("LR_BENCH_TIME_SLICE_US")) wo.timeSliceMicros = std::atoi(turn);
  wo.scripted = true;
  wo.vsync = false;
  wo.audio = false;
  wo.dataRoot = dataRoot;
  wo.modelFolders = std::move(modelFolders);
  return wo;
}

// One whole frame, waiting until the picture is drawn so its cost is counted in it.
inline void drawFrame(eng::Engine& engine, eng::sdl::GameWindow& window, double dt) {
  window.pumpEvents();
  engine.step(dt);
  window.draw();
  window.present();
  window.renderer().finish();
}

// Times each frame over the benchmark's iterations and reports the figures.
template <class Frame>
void timeFrames(benchmark::State& state, Frame&& frame) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(state.max_iterations));
  const auto start = Clock::now();
  const double cpuStart = processCpuSeconds();
  for (auto _ : state) {
    const auto t = Clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
  }
  reportFrames(state, ms, std::chrono::duration<double>(Clock::now() - start).count(), processCpuSeconds() - cpuStart);
}

// With LR_BENCH_SCREENSHOT set, the last measured frame is saved there to look at.
inline void screenshotIfAsked(eng::sdl::GameWindow& window) {
  const char* shot = std::getenv("LR_BENCH_SCREENSHOT");
  if (!shot) return;
  std::string err;
  if (!window.screenshot(shot, err)) std::cerr << err << "\n";
}

// Runs the benchmarks, then closes the measured window before its engine, and both before
// the process's statics (the drivers' among them) are torn down.
template <class Measured>
int runBenchmarks(int argc, char** argv, std::unique_ptr<Measured>& measured) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (measured) {
    measured->window.reset();
    measured->engine.reset();
    measured.reset();
  }
  return 0;
}

}  // namespace bench
