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
// Timed calls take no argument: one shared empty argument, not one made per call.
const MethodArg kNoArg{};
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

void Scheduler::Lane::pushBack(const Key& k) {
  if (count == ring.size()) {
    std::vector<Key> grown(std::max<size_t>(16, ring.size() * 2));
    for (size_t i = 0; i < count; ++i) grown[i] = ring[(head + i) & (ring.size() - 1)];
    ring.swap(grown);
    head = 0;
  }
  ring[(head + count) & (ring.size() - 1)] = k;
  ++count;
}

void Scheduler::queueNextTurn(const Key& next, double interval) {
  Lane* lane = nullptr;
  for (Lane& l : lanes_)
    if (l.interval == interval) {
      lane = &l;
      break;
    }
  if (!lane && lanes_.size() < kMaxLanes) lane = &lanes_.emplace_back(Lane{interval, {}, 0, 0});
  // A turn due before the lane's last one (its call fired a frame late, say) takes the heap.
  if (lane && (lane->count == 0 || lane->back().due <= next.due)) {
    lane->pushBack(next);
    return;
  }
  heap_.push_back(next);
  std::push_heap(heap_.begin(), heap_.end(), laterFn);
}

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
  // Cancelled keys wait until popped; drop them when they dominate.
  size_t keys = heap_.size();
  for (const Lane& l : lanes_) keys += l.count;
  if (cancelledInHeap_ < 64 || cancelledInHeap_ * 2 < keys) return;
  auto end = std::remove_if(heap_.begin(), heap_.end(), [&](const Key& k) {
    if (calls_[static_cast<size_t>(k.call)].pending) return false;
    freeCall(k.call);
    return true;
  });
  heap_.erase(end, heap_.end());
  std::make_heap(heap_.begin(), heap_.end(), laterFn);
  for (Lane& l : lanes_) {
    const size_t mask = l.ring.size() - 1;
    size_t kept = 0;
    for (size_t i = 0; i < l.count; ++i) {
      const Key k = l.ring[(l.head + i) & mask];
      if (calls_[static_cast<size_t>(k.call)].pending)
        l.ring[(l.head + kept++) & mask] = k;
      else
        freeCall(k.call);
    }
    l.count = kept;
  }
  cancelledInHeap_ = 0;
}

void Scheduler::fire(double now) {
  const uint64_t limit = nextSeq_;
  // The tolerance absorbs the rounding of summed frame times (60 steps of 1/60 s is 1 s).
  const double until = now + kTimeTolerance;
  for (;;) {
    // The earliest key due: the heap's front or a lane's. A lane's front queued in this pass
    // has only later turns behind it, all queued in this pass too: they wait for the next.
    Lane* from = nullptr;
    const Key* best = !heap_.empty() && heap_.front().due <= until ? &heap_.front() : nullptr;
    for (Lane& l : lanes_) {
      if (l.count == 0) continue;
      const Key& f = l.front();
      if (f.due > until || f.seq >= limit) continue;
      if (!best || laterFn(*best, f)) {
        best = &f;
        from = &l;
      }
    }
    if (!best) break;
    const Key k = *best;
    if (from) {
      from->popFront();
    } else {
      std::pop_heap(heap_.begin(), heap_.end(), laterFn);
      heap_.pop_back();
    }
    Call& call = calls_[static_cast<size_t>(k.call)];
    if (!call.pending) {
      --cancelledInHeap_;
      freeCall(k.call);
      continue;
    }
    if (k.seq >= limit) {
      call.deferred = true;  // scheduled during this pass: waits for the next frame
      deferred_.push_back(k);
      continue;
    }
    Component* c = call.target.get();
    const MethodInfo* method = call.method;
    if (c && call.interval > 0) {
      queueNextTurn(Key{k.due + call.interval, nextSeq_++, k.call}, call.interval);
    } else {
      unlink(k.call);
      freeCall(k.call);
      --pending_;
    }
    if (!c) continue;  // destroyed: its calls vanish
    try {
      method->call(*c, kNoArg);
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
  lanes_.clear();
  deferred_.clear();
  firstOfSlot_.clear();
  cancelledInHeap_ = 0;
  pending_ = 0;
}

}  // namespace eng
