// Counts every operator new of the benchmark program made on a thread that counts (the game
// thread, once it says so). Include in exactly one source of a benchmark program.
// To see who allocates: with LR_ALLOC_TRACE=1 in the environment, a benchmark that calls
// traceFrames() and endTracedFrame() prints the call stack of each allocation of the frames
// it counts to standard error (addr2line -C -f -e <program> OFFSET names the function).
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<uint64_t> gAllocations{0};
inline thread_local bool tCountsAllocations = false;
// From now on this thread's allocations are counted (other threads' are not).
inline void countThisThread() { tCountsAllocations = true; }
inline uint64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }

// Call stacks of the allocations of the frame being traced, kept without allocating.
struct AllocationTrace {
  void* frames[24];
  int depth;
};
inline AllocationTrace gTraces[64];
inline int gTraceCount = 0;
inline thread_local bool tTracing = false;
inline const bool kTraceAsked = [] {
  const char* v = std::getenv("LR_ALLOC_TRACE");
  return v && *v && *v != '0';
}();
// Frames from now on are traced (when LR_ALLOC_TRACE asks for it).
inline void traceFrames() {
  if (!kTraceAsked) return;
  void* warm[1];
  backtrace(warm, 1);  // its first call loads the unwinder, which allocates
  tTracing = true;
}
inline void traceAllocation() {
  if (gTraceCount >= 64) return;
  tTracing = false;
  AllocationTrace& t = gTraces[gTraceCount++];
  t.depth = backtrace(t.frames, 24);
  tTracing = true;
}
// The frame is over: its stacks are printed when it is one the benchmark counts.
inline void endTracedFrame(bool counted, int frame) {
  if (counted)
    for (int i = 0; i < gTraceCount; ++i) {
      char line[64];
      const int n = std::snprintf(line, sizeof line, "-- allocation in frame %d\n", frame);
      (void)!write(2, line, static_cast<size_t>(n));
      backtrace_symbols_fd(gTraces[i].frames, gTraces[i].depth, 2);
    }
  gTraceCount = 0;
}
}  // namespace bench

// GCC sees free() meet a pointer from operator new once these are inlined; they pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (bench::tCountsAllocations) {
    bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::tTracing) bench::traceAllocation();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
