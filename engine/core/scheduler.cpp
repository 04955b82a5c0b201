#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

namespace {
constexpr double kTimeTolerance = 1e-7;
// Due times, then the order of scheduling: a strict order, so every heap pops the same way.
auto laterFn = [](const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; };

// The front key replaced by a later one: one pass down instead of a pop and a push.
template <class Key>
void replaceFront(std::vector<Key>& heap, const Key& key) {
  const size_t n = heap.size();
  size_t i = 0;
  for (;;) {
    size_t child = 2 * i + 1;
    if (child >= n) break;
    if (child + 1 < n && laterFn(heap[child], heap[child + 1])) ++child;
    if (!laterFn(key, heap[child])) break;
    heap[i] = heap[child];
    i = child;
  }
  heap[i] = key;
}
}  // namespace

int32_t Scheduler::newCall(const Call& c) {
  if (!freeCalls_.empty()) {
    const int32_t i = freeCalls_.back();
    freeCalls_.pop_back();
    calls_[static_cast<size_t>(i)] = c;
    return i;
  }
  calls_.push_back(c);
  // Every call may be freed at once: the free list never grows while calls fire.
  freeCalls_.reserve(calls_.capacity());
  return static_cast<int32_t>(calls_.size() - 1);
}

void Scheduler::freeCall(int32_t i) { freeCalls_.push_back(i); }

void Scheduler::link(int32_t i) {
  Call& c = calls_[static_cast<size_t>(i)];
  const size_t slot = c.target.index();
  if (slot >= firstOfSlot_.size())
    // Room for every component there is and more, so later calls rarely grow it.
    firstOfSlot_.resize(std::max(slot + 1, detail::SlotTable::components().size() * 3 / 2 + 64), -1);
  c.nextOfTarget = firstOfSlot_[slot];
  firstOfSlot_[slot] = i;
}

void Scheduler::unlink(int32_t i) {
  const size_t slot = calls_[static_cast<size_t>(i)].target.index();
  if (slot >= firstOfSlot_.size()) return;
  int32_t* at = &firstOfSlot_[slot];
  while (*at >= 0 && *at != i) at = &calls_[static_cast<size_t>(*at)].nextOfTarget;
  if (*at == i) *at = calls_[static_cast<size_t>(i)].nextOfTarget;
  calls_[static_cast<size_t>(i)].nextOfTarget = -1;
}

void Scheduler::schedule(Component& target, const MethodInfo* method, double dueTime, double intervalSeconds) {
  if (!method) return;
  const int32_t i = newCall({ComponentHandle(&target), method, intervalSeconds, -1, true, false});
  link(i);
  heap_.push_back({dueTime, nextSeq_++, i});
  std::push_heap(heap_.begin(), heap_.end(), laterFn);
  ++pending_;
}

// Every pending call of the target (of that method, when one is named) is cancelled; those
// still in the heap are counted.
int Scheduler::markCancelled(const Component& target, const std::string_view* method) {
  const ComponentHandle h(&target);
  const size_t slot = h.index();
  if (slot >= firstOfSlot_.size()) return 0;
  int n = 0;
  int32_t* at = &firstOfSlot_[slot];
  while (*at >= 0) {
    Call& c = calls_[static_cast<size_t>(*at)];
    if (c.target == h && (!method || c.method->name == *method)) {
      *at = c.nextOfTarget;  // cancelled calls leave the list; their keys wait in the heap
      c.nextOfTarget = -1;
      c.pending = false;
      --pending_;
      if (!c.deferred) {
        ++n;
        ++cancelledInHeap_;
      }
    } else {
      at = &c.nextOfTarget;
    }
  }
  compact();
  return n;
}

int Scheduler::cancel(const Component& target, std::string_view method) { return markCancelled(target, &method); }

int Scheduler::cancelAll(const Component& target) { return markCancelled(target, nullptr); }

bool Scheduler::isScheduled(const Component& target, std::string_view method) const {
  const ComponentHandle h(&target);
  if (h.index() >= firstOfSlot_.size()) return false;
  for (int32_t i = firstOfSlot_[h.index()]; i >= 0; i = calls_[static_cast<size_t>(i)].nextOfTarget) {
    const Call& c = calls_[static_cast<size_t>(i)];
    if (c.target == h && c.method->name == method) return true;
  }
  return false;
}

bool Scheduler::isScheduled(const Component& target) const {
  const ComponentHandle h(&target);
  if (h.index() >= firstOfSlot_.size()) return false;
  for (int32_t i = firstOfSlot_[h.index()]; i >= 0; i = calls_[static_cast<size_t>(i)].nextOfTarget)
    if (calls_[static_cast<size_t>(i)].target == h) return true;
  return false;
}

void Scheduler::compact() {
  // Cancelled keys wait in the heap until popped; drop them when they dominate.
  if (cancelledInHeap_ < 64 || cancelledInHeap_ * 2 < heap_.size()) return;
  auto end = std::remove_if(heap_.begin(), heap_.end(), [&](const Key& k) {
    if (calls_[static_cast<size_t>(k.call)].pending) return false;
    freeCall(k.call);
    return true;
  });
  heap_.erase(end, heap_.end());
  std::make_heap(heap_.begin(), heap_.end(), laterFn);
  cancelledInHeap_ = 0;
}

void Scheduler::fire(double now) {
  const uint64_t limit = nextSeq_;
  while (!heap_.empty()) {
    // The tolerance absorbs the rounding of summed frame times (60 steps of 1/60 s is 1 s).
    const Key k = heap_.front();
    if (k.due > now + kTimeTolerance) break;
    Call& call = calls_[static_cast<size_t>(k.call)];
    auto popFront = [&] {
      std::pop_heap(heap_.begin(), heap_.end(), laterFn);
      heap_.pop_back();
    };
    if (!call.pending) {
      popFront();
      --cancelledInHeap_;
      freeCall(k.call);
      continue;
    }
    if (k.seq >= limit) {
      popFront();
      call.deferred = true;  // scheduled during this pass: waits for the next frame
      deferred_.push_back(k);
      continue;
    }
    Component* c = call.target.get();
    const MethodInfo* method = call.method;
    if (c && call.interval > 0) {
      // The next call of a repeating one keeps its place and takes a new turn.
      replaceFront(heap_, Key{k.due + call.interval, nextSeq_++, k.call});
    } else {
      popFront();
      unlink(k.call);
      freeCall(k.call);
      --pending_;
    }
    if (!c) continue;  // destroyed: its calls vanish
    try {
      method->call(*c, MethodArg{});
    } catch (const std::exception& ex) {
      logError("timed call \"", method->name, "\" of ", c->typeName(), " threw: ", ex.what());
    } catch (...) {
      logError("timed call \"", method->name, "\" of ", c->typeName(), " threw an unknown exception");
    }
  }
  for (const Key& k : deferred_) {
    Call& call = calls_[static_cast<size_t>(k.call)];
    if (!call.pending) {
      freeCall(k.call);
      continue;
    }
    call.deferred = false;
    heap_.push_back(k);
    std::push_heap(heap_.begin(), heap_.end(), laterFn);
  }
  deferred_.clear();
}

size_t Scheduler::pendingCount() const { return pending_; }

void Scheduler::clear() {
  calls_.clear();
  freeCalls_.clear();
  heap_.clear();
  deferred_.clear();
  firstOfSlot_.clear();
  cancelledInHeap_ = 0;
  pending_ = 0;
}

}  // namespace eng
