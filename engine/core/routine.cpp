/*
 * Runs coroutines from one list, each advanced at most once per pass. A co_await stores its wait
 * kind and due time in the promise and suspends; resumeAll later compares them with the clocks it
 * is given and resumes the routines that are ready. Stopping only marks an entry, and sweep
 * destroys the marked frames once no pass is running.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Absorbs the rounding of summed frame times (60 steps of 1/60 s is 1 s).
constexpr double kTimeTolerance = 1e-7;
}  // namespace

co::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::GameTime;
  // Counted from the clock at the co_await: 0.5 s awaited at 2.0 is due at 2.5, ready from
  // 2.4999999.
  until = World::get().time().gameTime + static_cast<double>(w.seconds);
  return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = WaitKind::RealTime;
  until = World::get().time().realTime + static_cast<double>(w.seconds);
  return {};
}

co::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  return {};
}

RoutineRunner::~RoutineRunner() { clear(); }

void RoutineRunner::start(Component& owner, std::string name, Routine routine) {
  if (!routine.valid()) return;
  // The list owns the frame from here; only sweep or clear destroys it.
  entries_.push_back({ComponentHandle(&owner), std::move(name), routine.release(), false});
}

void RoutineRunner::stop(const Component& owner, std::string_view name) {
  ComponentHandle h(&owner);
  for (auto& e : entries_)
    if (e.owner == h && e.name == name) e.stopped = true;
  // During a pass the frame may be the one calling, so it must outlive this call; resumeAll sweeps
  // at its end.
  if (!resuming_) sweep();
}

void RoutineRunner::stopAll(const Component& owner) {
  ComponentHandle h(&owner);
  for (auto& e : entries_)
    if (e.owner == h) e.stopped = true;
  if (!resuming_) sweep();
}

bool RoutineRunner::isRunning(const Component& owner, std::string_view name) const {
  ComponentHandle h(&owner);
  for (auto& e : entries_)
    if (!e.stopped && e.owner == h && e.name == name) return true;
  return false;
}

size_t RoutineRunner::count() const {
  size_t n = 0;
  for (auto& e : entries_) n += e.stopped ? 0 : 1;
  return n;
}

void RoutineRunner::resumeAll(double gameTime, double realTime) {
  resuming_ = true;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // Entries may be appended while a routine runs: index, never hold a reference across resume.
    if (entries_[i].stopped) continue;
    Component* owner = entries_[i].owner.get();
    // An inactive owner ends the routine for good; reactivating it later resumes nothing.
    if (!owner || owner->object().pendingDestroy() || !owner->object().activeInHierarchy()) {
      entries_[i].stopped = true;
      continue;
    }
    Routine::Handle h = entries_[i].handle;
    // The promise lives in the coroutine frame, so this reference survives entries_ reallocating
    // during resume.
    auto& p = h.promise();
    bool ready = p.wait == WaitKind::Start || p.wait == WaitKind::Frame ||
                 (p.wait == WaitKind::GameTime && gameTime + kTimeTolerance >= p.until) ||
                 (p.wait == WaitKind::RealTime && realTime + kTimeTolerance >= p.until);
    if (!ready) continue;
    h.resume();
    if (h.done()) {
      if (p.error) {
        try {
          std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
          logError("routine \"", entries_[i].name, "\" failed: ", ex.what());
        } catch (...) {
          logError("routine \"", entries_[i].name, "\" failed with an unknown exception");
        }
      }
      entries_[i].stopped = true;
    }
  }
  resuming_ = false;
  sweep();
}

void RoutineRunner::sweep() {
  if (resuming_) return;
  size_t w = 0;
  for (size_t r = 0; r < entries_.size(); ++r) {
    if (entries_[r].stopped) {
      entries_[r].handle.destroy();
    } else {
      // Survivors slide down in order; the tail's leftover handles do not own their frames, so
      // resize destroys none twice.
      if (w != r) entries_[w] = std::move(entries_[r]);
      ++w;
    }
  }
  entries_.resize(w);
}

void RoutineRunner::clear() {
  for (auto& e : entries_) e.handle.destroy();
  entries_.clear();
}

}  // namespace eng
