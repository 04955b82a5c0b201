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
  struct Entry {
    ComponentHandle target;
    const MethodInfo* method;
    double due;
    double interval;
    uint64_t seq;
    bool cancelled;
  };
  void push(Entry e);
  void compact();

  std::vector<Entry> heap_;
  std::vector<Entry> deferred_;  // popped during a pass but scheduled within it
  size_t cancelled_ = 0;
  uint64_t nextSeq_ = 1;
};

}  // namespace eng
