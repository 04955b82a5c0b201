// Timed calls by method name, counted in game time.
//
// Scheduling a name that is already pending adds another pending call. Cancelling by name
// removes every pending call of that name on that component. Calls keep their due time
// while their object is inactive; a destroyed component's calls vanish. Equal due times
// fire in the order they were scheduled; a call scheduled while calls are firing waits
// for the next frame, and cancelling from inside a fired call is safe.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

struct MethodInfo;

class Scheduler {
 public:
  // intervalSeconds <= 0 means a single call.
  void schedule(Component& target, const MethodInfo* method, double dueTime, double intervalSeconds);
  int cancel(const Component& target, std::string_view method);
  int cancelAll(const Component& target);
  bool isScheduled(const Component& target, std::string_view method) const;
  bool isScheduled(const Component& target) const;
  // Fires every call due at or before `now` that was scheduled before this pass.
  void fire(double now);
  size_t pendingCount() const;
  void clear();

 private:
  // A pending call keeps its place in `calls_` while small keys order it, and each target's
  // calls are linked, so a cancel looks at that target's calls only. Singles and first turns
  // wait in a heap; a repeating call's later turns wait in the lane of its interval instead.
  // Calls fire in order of due time, then of scheduling, so the next turns of one interval
  // come in that order too (one that would not, a call fired a frame late, takes the heap):
  // a lane is a queue, and a next turn costs a step instead of a pass down the heap.
  struct Call {
    ComponentHandle target;
    const MethodInfo* method;
    double interval;
    int32_t nextOfTarget;  // the next call of the same target slot, or -1
    bool pending;          // false once cancelled (it waits in the heap until popped)
    bool deferred;         // popped during a pass that it was scheduled in
  };
  struct Key {
    double due;
    uint64_t seq;
    int32_t call;
  };
  // Keys in firing order in a ring that keeps its room, so turns cost no allocation.
  struct Lane {
    double interval = 0;
    std::vector<Key> ring;  // its size is a power of two
    size_t head = 0, count = 0;
    const Key& front() const { return ring[head]; }
    const Key& back() const { return ring[(head + count - 1) & (ring.size() - 1)]; }
    void popFront() {
      head = (head + 1) & (ring.size() - 1);
      --count;
    }
    void pushBack(const Key& k);
  };
  static constexpr size_t kMaxLanes = 8;  // other intervals take their turns in the heap
  int32_t newCall(const Call& c);
  void freeCall(int32_t i);
  void queueNextTurn(const Key& next, double interval);
  void link(int32_t i);
  void unlink(int32_t i);
  int markCancelled(const Component& target, const std::string_view* method);
  void compact();

  std::vector<Call> calls_;
  std::vector<int32_t> freeCalls_;
  std::vector<Key> heap_;
  std::vector<Lane> lanes_;
  std::vector<Key> deferred_;          // popped during a pass but scheduled within it
  std::vector<int32_t> firstOfSlot_;   // by the target's component slot: its first call, or -1
  size_t cancelledInHeap_ = 0;          // cancelled keys still in the heap or a lane
  size_t pending_ = 0;
  uint64_t nextSeq_ = 1;
};

}  // namespace eng
