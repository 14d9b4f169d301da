#pragma once
// The timing of one tween: a delay, then a run of `duration` seconds that ends, starts over
// (loop) or turns back (pingPong). It knows nothing of what is animated.
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace bf::tween {

enum class LoopType { none, loop, pingPong };
inline std::span<const std::string_view> EnumNames(LoopType*) {
  static constexpr std::array<std::string_view, 3> kNames = {"none", "loop", "pingPong"};
  return kNames;
}
// "none", "loop" or "pingPong" (case-insensitive); nothing for another name.
std::optional<LoopType> ParseLoopType(std::string_view name);

class TweenClock {
 public:
  TweenClock() = default;
  // `duration` and `delay` in seconds (negative values count as 0). The delay runs once, before the
  // first run; loops follow each other without it.
  TweenClock(float duration, float delay, LoopType loop);

  // Moves the clock on by `seconds` (ignored when negative).
  void Advance(float seconds);
  // Progress of the current run, 0..1; 0 during the delay, the way back of a pingPong runs 1..0.
  float progress() const { return progress_; }
  // True once the delay is over.
  bool started() const { return elapsed_ >= delay_; }
  // True when a tween without loops has run its whole duration (never for loops).
  bool finished() const { return finished_; }

  float duration() const { return duration_; }
  float delay() const { return delay_; }
  LoopType loopType() const { return loop_; }

 private:
  void Update();
  float duration_ = 0.f;
  float delay_ = 0.f;
  LoopType loop_ = LoopType::none;
  double elapsed_ = 0.0;  // double: a 300-second spin accumulates 18000 frame steps
  float progress_ = 0.f;
  bool finished_ = false;
};

}  // namespace bf::tween
