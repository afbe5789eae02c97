#pragma once
// Timed routines: C++20 coroutines whose steps are separated by waits in game
// time or by frames. Starting one (Component::StartRoutine) runs its first step
// at once; the scene resumes it after the per-frame ticks of a later frame.
// A routine belongs to a component and ends with the deactivation or the
// destruction of that component's object.
//
//   Routine Helmet::ShowHelmet() {
//     co_await WaitSeconds(1.0f);
//     model->SetActive(true);
//   }
//
// Awaitables are small, trivially destructible values with constructors, so
// that g++ 12's double-destruction bugs around co_await temporaries cannot be
// reached from game code. Pass data to a routine as parameters (they are
// copied into its frame); never start a capturing lambda as a routine.
#include <exception>
#include <utility>

#include "engine/coro.h"

namespace engine {

enum class WaitKind { None, GameSeconds, UnscaledSeconds, Frames };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double amount = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaitable {
  WaitAwaitable(WaitKind kind, double amount) : request{kind, amount} {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
  WaitRequest request;
};
}  // namespace detail

// Waits `seconds` of elapsed game time (stands still while the time scale is 0).
inline detail::WaitAwaitable WaitSeconds(float seconds) { return {WaitKind::GameSeconds, seconds}; }
// Waits `seconds` of real time, also while the game is paused.
inline detail::WaitAwaitable WaitUnscaledSeconds(float seconds) { return {WaitKind::UnscaledSeconds, seconds}; }
// Waits until the next frame (or `count` frames).
inline detail::WaitAwaitable NextFrame(int count = 1) { return {WaitKind::Frames, static_cast<double>(count)}; }

}  // namespace engine
