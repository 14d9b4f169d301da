/*
 * Records in the promise what a routine waits for at each co_await, and suspends it.
 * World::ResumeRoutines later compares these fields with the clock and the frame count, so no
 * condition is tested here.
 */
#include "bf/core/routine.h"

#include "bf/base/log.h"
#include "bf/core/time.h"

#include <exception>

namespace bf {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type; the exception stops here and the routine ends.
    throw;
  } catch (const std::exception& e) {
    log::Error("a timed routine failed: {}", e.what());
  } catch (...) {
    log::Error("a timed routine failed");
  }
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::Scaled;
  due = Time::time() + w.seconds;
  frameStarted = Time::frameCount();
  return {};
}
coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = WaitKind::Realtime;
  due = Time::realtimeSinceStartup() + w.seconds;
  frameStarted = Time::frameCount();
  return {};
}
coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  frameStarted = Time::frameCount();
  return {};
}
coro::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  wait = WaitKind::EndOfFrame;
  // No frame number is needed: the end-of-frame pass may resume the routine in the same frame.
  return {};
}
coro::suspend_always Routine::promise_type::await_transform(const WaitUntil& w) {
  wait = WaitKind::Until;
  until = w.predicate;
  frameStarted = Time::frameCount();
  return {};
}

}  // namespace bf
