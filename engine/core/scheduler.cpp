#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

namespace {
constexpr double kTimeTolerance = 1e-7;
auto laterFn = [](const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; };
}

void Scheduler::push(Entry e) {
  heap_.push_back(e);
  std::push_heap(heap_.begin(), heap_.end(), laterFn);
}

void Scheduler::schedule(Component& target, const MethodInfo* method, double dueTime, double intervalSeconds) {
  if (!method) return;
  push({ComponentHandle(&target), method, dueTime, intervalSeconds, nextSeq_++, false});
}

int Scheduler::cancel(const Component& target, std::string_view method) {
  ComponentHandle h(&target);
  int n = 0;
  for (auto& e : deferred_)
    if (!e.cancelled && e.target == h && e.method->name == method) e.cancelled = true;
  for (auto& e : heap_)
    if (!e.cancelled && e.target == h && e.method->name == method) {
      e.cancelled = true;
      ++n;
    }
  cancelled_ += static_cast<size_t>(n);
  compact();
  return n;
}

int Scheduler::cancelAll(const Component& target) {
  ComponentHandle h(&target);
  int n = 0;
  for (auto& e : deferred_)
    if (!e.cancelled && e.target == h) e.cancelled = true;
  for (auto& e : heap_)
    if (!e.cancelled && e.target == h) {
      e.cancelled = true;
      ++n;
    }
  cancelled_ += static_cast<size_t>(n);
  compact();
  return n;
}

bool Scheduler::isScheduled(const Component& target, std::string_view method) const {
  ComponentHandle h(&target);
  for (auto& e : deferred_)
    if (!e.cancelled && e.target == h && e.method->name == method) return true;
  for (auto& e : heap_)
    if (!e.cancelled && e.target == h && e.method->name == method) return true;
  return false;
}

bool Scheduler::isScheduled(const Component& target) const {
  ComponentHandle h(&target);
  for (auto& e : deferred_)
    if (!e.cancelled && e.target == h) return true;
  for (auto& e : heap_)
    if (!e.cancelled && e.target == h) return true;
  return false;
}

void Scheduler::compact() {
  // Cancelled entries wait in the heap until popped; drop them when they dominate.
  if (cancelled_ < 64 || cancelled_ * 2 < heap_.size()) return;
  heap_.erase(std::remove_if(heap_.begin(), heap_.end(), [](const Entry& e) { return e.cancelled; }), heap_.end());
  std::make_heap(heap_.begin(), heap_.end(), laterFn);
  cancelled_ = 0;
}

void Scheduler::fire(double now) {
  const uint64_t limit = nextSeq_;
  while (!heap_.empty()) {
    // The tolerance absorbs the rounding of summed frame times (60 steps of 1/60 s is 1 s).
    if (heap_.front().due > now + kTimeTolerance) break;
    std::pop_heap(heap_.begin(), heap_.end(), laterFn);
    Entry e = heap_.back();
    heap_.pop_back();
    if (e.cancelled) {
      --cancelled_;
      continue;
    }
    if (e.seq >= limit) {
      deferred_.push_back(e);  // scheduled during this pass: waits for the next frame
      continue;
    }
    Component* c = e.target.get();
    if (!c) continue;  // destroyed: its calls vanish
    if (e.interval > 0) push({e.target, e.method, e.due + e.interval, e.interval, nextSeq_++, false});
    try {
      e.method->call(*c, MethodArg{});
    } catch (const std::exception& ex) {
      logError("timed call \"", e.method->name, "\" of ", c->typeName(), " threw: ", ex.what());
    } catch (...) {
      logError("timed call \"", e.method->name, "\" of ", c->typeName(), " threw an unknown exception");
    }
  }
  std::vector<Entry> deferred;
  deferred.swap(deferred_);
  for (auto& e : deferred)
    if (!e.cancelled) push(e);
}

size_t Scheduler::pendingCount() const {
  size_t n = heap_.size() - cancelled_;
  for (auto& e : deferred_) n += e.cancelled ? 0 : 1;
  return n;
}

void Scheduler::clear() {
  heap_.clear();
  deferred_.clear();
  cancelled_ = 0;
}

}  // namespace eng
