#include "engine/core/time_slice.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#endif

namespace eng {

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(SYS_sched_setattr) && defined(SYS_sched_getattr)

namespace {
// The kernel's sched_attr (its first version, 48 bytes); the C library declares none, and the
// kernel's own header clashes with the C library's sched_param.
struct SchedAttr {
  uint32_t size;
  uint32_t sched_policy;
  uint64_t sched_flags;
  int32_t sched_nice;
  uint32_t sched_priority;
  uint64_t sched_runtime;  // for the ordinary policies: the turn length asked for, in ns
  uint64_t sched_deadline;
  uint64_t sched_period;
};
static_assert(sizeof(SchedAttr) == 48);

// The kernel bounds a requested turn to 0.1-100 ms.
constexpr int kShortestMicros = 100;
constexpr int kLongestMicros = 100000;

bool readAttributes(SchedAttr& a) {
  a = {};
  return syscall(SYS_sched_getattr, 0, &a, sizeof a, 0) == 0;
}
}  // namespace

TimeSliceResult requestTimeSlice(int micros) {
  TimeSliceResult r;
  if (micros != 0 && (micros < kShortestMicros || micros > kLongestMicros)) {
    r.detail = "a turn must be 0 or between " + std::to_string(kShortestMicros) + " and " +
               std::to_string(kLongestMicros) + " microseconds, not " + std::to_string(micros);
    return r;
  }
  SchedAttr a{};
  if (!readAttributes(a)) {
    r.detail = std::string("cannot read the thread's scheduling: ") + std::strerror(errno);
    return r;
  }
  // Only the ordinary policies take a turn length; a real-time thread keeps what it has.
  if (a.sched_policy != SCHED_OTHER && a.sched_policy != SCHED_BATCH) {
    r.detail = "the thread has a real-time policy";
    return r;
  }
  a.size = sizeof a;
  a.sched_flags = 0;
  a.sched_runtime = static_cast<uint64_t>(micros) * 1000u;
  a.sched_deadline = a.sched_period = 0;
  if (syscall(SYS_sched_setattr, 0, &a, 0) != 0) {
    r.detail = std::string("the kernel refuses: ") + std::strerror(errno);
    return r;
  }
  // Kernels before the scheduler that honours it accept the value and ignore it.
  if (micros != 0 && currentTimeSliceMicros() != micros) {
    r.detail = "this kernel keeps its own turn length";
    return r;
  }
  r.taken = true;
  return r;
}

int currentTimeSliceMicros() {
  SchedAttr a{};
  if (!readAttributes(a)) return 0;
  return static_cast<int>(a.sched_runtime / 1000u);
}

#else

TimeSliceResult requestTimeSlice(int) { return {false, "this platform has no per-thread turn length"}; }
int currentTimeSliceMicros() { return 0; }

#endif

}  // namespace eng
