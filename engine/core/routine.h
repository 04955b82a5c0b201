// Resumable routines on C++20 coroutines.
//
//   Routine WaitTimer() {
//     co_await WaitSeconds{1.0f};      // game time: stands still while the time scale is 0
//     co_await WaitRealSeconds{3.5f};  // real time
//     co_await NextFrame{};
//   }
//
// A Routine is a move-only handle. It does not run when created: the engine resumes it
// first in the routine pass of the frame (after the updates), and after that once per
// frame whenever its wait is over. It belongs to a component, can be stopped by name, and
// ends when its object is destroyed or deactivated. An exception escaping it is caught and
// logged with the routine's name.
#pragma once

#include "engine/core/coroutine_compat.h"
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct NextFrame {};

enum class WaitKind { Start, Frame, GameTime, RealTime };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::Start;
    double until = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    co::suspend_always await_transform(WaitSeconds w);
    co::suspend_always await_transform(WaitRealSeconds w);
    co::suspend_always await_transform(NextFrame);
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle release() { return std::exchange(h_, {}); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// The engine's list of running routines.
class RoutineRunner {
 public:
  ~RoutineRunner();
  void start(Component& owner, std::string name, Routine routine);
  void stop(const Component& owner, std::string_view name);
  void stopAll(const Component& owner);
  bool isRunning(const Component& owner, std::string_view name) const;
  size_t count() const;
  // Resumes every routine whose wait is over; routines started during the pass wait for
  // the next frame.
  void resumeAll(double gameTime, double realTime);
  // Frees the frames of stopped routines (safe outside the pass).
  void sweep();
  void clear();

 private:
  struct Entry {
    ComponentHandle owner;
    std::string name;
    Routine::Handle handle;
    bool stopped = false;
  };
  std::vector<Entry> entries_;
  bool resuming_ = false;
};

}  // namespace eng
