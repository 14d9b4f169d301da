/*
 * Converts elapsed seconds into progress from 0 to 1, taking delay and looping into account.
 * Update derives everything from the total elapsed time, and only a run that does not repeat ever
 * finishes.
 */
#include "bf/tween/tween_clock.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace bf::tween {

std::optional<LoopType> ParseLoopType(std::string_view name) {
  const auto names = EnumNames(static_cast<LoopType*>(nullptr));
  // The index becomes the enum value, so the names must be listed in enum order.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].size() == name.size() &&
        std::equal(name.begin(), name.end(), names[i].begin(), [](char a, char b) {
          // The casts matter because tolower is undefined for negative char values.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return static_cast<LoopType>(i);
  return std::nullopt;
}

TweenClock::TweenClock(float duration, float delay, LoopType loop)
    : duration_(std::max(0.f, duration)), delay_(std::max(0.f, delay)), loop_(loop) {
  Update();
}

void TweenClock::Advance(float seconds) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (finished_ || !(seconds > 0.f)) return;
  elapsed_ += seconds;
  Update();
}

void TweenClock::Update() {
  const double run = elapsed_ - delay_;
  if (run < 0.0) {
    progress_ = 0.f;
    return;
  }
  // A zero-length run cannot repeat: it jumps to its end whatever the loop type.
  if (loop_ == LoopType::none || duration_ <= 0.f) {
    finished_ = duration_ <= 0.f || run >= duration_;
    progress_ = finished_ ? 1.f : static_cast<float>(run / duration_);
    return;
  }
  const double d = duration_;
  if (loop_ == LoopType::loop) {
    progress_ = static_cast<float>(std::fmod(run, d) / d);
    return;
  }
  const double phase = std::fmod(run, 2.0 * d);
  // With d = 2, a run of 3 s has phase 3 and gives 2 - 1.5 = 0.5, on the way back.
  progress_ = static_cast<float>(phase < d ? phase / d : 2.0 - phase / d);
}

}  // namespace bf::tween
