#pragma once
// Frame time. The frame clock is the only source of simulation time: headless runs use a fixed
// step, windowed runs the measured frame time (clamped). Nothing in the simulation reads the wall clock.

namespace bf {

class Time {
 public:
  // Scaled seconds of the current frame (0 while the time scale is 0).
  static float deltaTime() { return delta_; }
  // Unscaled seconds of the current frame.
  static float unscaledDeltaTime() { return unscaledDelta_; }
  // Unscaled seconds since the engine started (sum of unscaled frame times).
  static double realtimeSinceStartup() { return realtime_; }
  // Scaled seconds since the engine started.
  static double time() { return time_; }
  static long frameCount() { return frame_; }
  // Global multiplier of scaled time; 0 pauses scaled time, scheduled calls and routines.
  static float timeScale() { return scale_; }
  // Takes effect at once: the rest of this frame already runs at the new scale (so a pause pressed
  // before the simulation steps freezes this very frame).
  static void SetTimeScale(float scale) {
    scale_ = scale < 0.f ? 0.f : scale;
    Rescale();
  }

  // A moment of slow motion on top of the time scale (a blow's hit-stop): scaled time runs at
  // `factor` (0..1) of its pace, from the rest of this frame on, for `seconds` of unscaled frame
  // time. Those seconds pass only in frames that run (time scale above 0), so a pause holds the slow
  // motion where it was and a run split by a pause plays the same frames. A second one while one
  // lasts keeps the slower factor and the longer rest. timeScale() does not show it.
  static void SlowMotion(float factor, float seconds);
  // The slow-motion factor of this frame (1 when there is none).
  static float slowMotion() { return slow_; }

  // Engine use: advance the clock by one frame of `unscaledSeconds`.
  static void Advance(float unscaledSeconds);
  static void Reset();

 private:
  static inline float delta_ = 0.f;
  static inline float unscaledDelta_ = 0.f;
  static inline double realtime_ = 0.0;
  static inline double time_ = 0.0;
  static inline double frameStartTime_ = 0.0;  // time() before this frame's step
  static inline long frame_ = 0;
  static inline float scale_ = 1.f;
  static inline float slow_ = 1.f;
  static inline float slowLeft_ = 0.f;  // unscaled seconds of slow motion still to run

  static void Rescale() {
    delta_ = unscaledDelta_ * scale_ * slow_;
    time_ = frameStartTime_ + delta_;
  }
};

}  // namespace bf
