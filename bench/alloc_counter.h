// Counts every operator new of the benchmark program made on a thread that counts (the game
// thread, once it says so). Include in exactly one source of a benchmark program.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<uint64_t> gAllocations{0};
inline thread_local bool tCountsAllocations = false;
// From now on this thread's allocations are counted (other threads' are not).
inline void countThisThread() { tCountsAllocations = true; }
inline uint64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace bench

// GCC sees free() meet a pointer from operator new once these are inlined; they pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (bench::tCountsAllocations) bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
