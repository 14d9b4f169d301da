/*
 * Keeps the frame clock, adding the raw step to real time and the scaled step to game time.
 */
#include "bf/core/time.h"

namespace bf {

void Time::Advance(float unscaledSeconds) {
  unscaledDelta_ = unscaledSeconds;
  delta_ = unscaledSeconds * scale_;
  realtime_ += unscaledSeconds;
  frameStartTime_ = time_;
  time_ += delta_;
  ++frame_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0.f;
  realtime_ = time_ = frameStartTime_ = 0.0;
  frame_ = 0;
  scale_ = 1.f;
}

}  // namespace bf
