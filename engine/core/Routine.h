#pragma once

#include <exception>
#include <utility>

#include "engine/base/Compat.h"

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, Seconds, EndOfFrame };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
};

// A frame-spanning routine: a C++20 coroutine owned by a component and started by name
// (Component::StartRoutine). Its body runs at once up to its first wait; the world resumes it
// when the wait is over. Waits: `co_await WaitSeconds{0.03f}`, `co_await NextFrame{}`,
// `co_await EndOfFrame{}`.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Release();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Release(); }

  bool Valid() const { return static_cast<bool>(handle); }
  // Hands the coroutine over to the scheduler, which destroys it when done.
  Handle Take() { return std::exchange(handle, {}); }

 private:
  void Release() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

namespace detail {
template <RoutineWait::Kind K>
struct WaitAwaiter {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {K, seconds}; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume after this many seconds of game time (never in the frame the wait began).
struct WaitSeconds : detail::WaitAwaiter<RoutineWait::Kind::Seconds> {
  explicit WaitSeconds(float s) { seconds = s; }
};
// Resume in the next frame, after the updates.
struct NextFrame : detail::WaitAwaiter<RoutineWait::Kind::NextFrame> {};
// Resume in the end-of-frame pass of this frame (or of the next, when started in that pass).
struct EndOfFrame : detail::WaitAwaiter<RoutineWait::Kind::EndOfFrame> {};

}  // namespace engine
