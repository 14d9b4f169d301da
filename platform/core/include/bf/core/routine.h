#pragma once
// Timed routines: member functions of components that return `Routine` and co_await
//   WaitForSeconds{s}          scaled seconds (stands still while the time scale is 0)
//   WaitForSecondsRealtime{s}  unscaled seconds
//   NextFrame{}                until the next frame's routine step
//   EndOfFrame{}               until the end of this frame (after rendering)
//   WaitUntil{predicate}       checked once a frame. Name it first (`WaitUntil ready{...};
//                              co_await ready;`): g++ 12 destroys a lambda temporary inside a
//                              co_await expression twice, which breaks capturing lambdas.
// A routine runs synchronously up to its first wait when started, and is owned by its component:
// it ends (its frame destroyed, never resumed) when the component's object is removed or
// deactivated, or the component stops it. Write routines as member functions; a lambda coroutine
// with captures would outlive its captures.
#include <functional>
#include <utility>
#include "bf/base/coroutine.h"

namespace bf {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double due = 0.0;  // scaled or unscaled clock time at which a timed wait ends
    long frameStarted = 0;
    std::function<bool()> until;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    coro::suspend_always await_transform(WaitForSeconds w);
    coro::suspend_always await_transform(WaitForSecondsRealtime w);
    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(EndOfFrame);
    coro::suspend_always await_transform(const WaitUntil& w);
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace bf
