#include "bf/core/time.h"

namespace bf {

void Time::Advance(float unscaledSeconds) {
  // The slow motion's seconds count at the start of each frame that runs; the frame in which they
  // run out already plays at full pace.
  if (slowLeft_ > 0.f && scale_ > 0.f) {
    slowLeft_ -= unscaledSeconds;
    if (slowLeft_ <= 0.f) {
      slowLeft_ = 0.f;
      slow_ = 1.f;
    }
  }
  unscaledDelta_ = unscaledSeconds;
  delta_ = unscaledSeconds * scale_ * slow_;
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
  slow_ = 1.f;
  slowLeft_ = 0.f;
}

void Time::SlowMotion(float factor, float seconds) {
  if (seconds <= 0.f) return;
  factor = factor < 0.f ? 0.f : (factor > 1.f ? 1.f : factor);
  if (slowLeft_ > 0.f) {
    slow_ = factor < slow_ ? factor : slow_;
    slowLeft_ = seconds > slowLeft_ ? seconds : slowLeft_;
  } else {
    slow_ = factor;
    slowLeft_ = seconds;
  }
  Rescale();
}

}  // namespace bf
