/*
 * Checks the arithmetic of a tween's clock with no world or objects around it. A clock is built
 * from a duration, a delay and a loop type, moved on with Advance, and then read through
 * progress(), a fraction of one run, and finished(). Steps add up inside the clock, so the tests
 * feed it one large step, thousands of frame-sized ones and unusable ones.
 */
#include "bf/tween/tween_clock.h"

#include <gtest/gtest.h>

namespace bf::tween {
namespace {

TEST(TweenClock, ProgressThroughDelayRunsAndLoops) {
  struct Case {
    const char* what;
    float duration, delay;
    LoopType loop;
    float elapsed;
    float progress;
    bool finished;
  };
  // The delay counts once, before the first run: 2.75 s less 0.5 s is 2.25 runs, so progress is
  // 0.25. A delay repeated before each run would give 0.75 instead.
  const Case cases[] = {
      {"a quarter of a run", 2.f, 0.f, LoopType::none, 0.5f, 0.25f, false},
      {"the end of a run", 2.f, 0.f, LoopType::none, 2.f, 1.f, true},
      {"past the end", 2.f, 0.f, LoopType::none, 5.f, 1.f, true},
      {"inside the delay", 1.f, 0.5f, LoopType::none, 0.4f, 0.f, false},
      {"after the delay", 1.f, 0.5f, LoopType::none, 1.f, 0.5f, false},
      {"second loop", 1.f, 0.f, LoopType::loop, 1.25f, 0.25f, false},
      {"loop after a delay", 1.f, 0.5f, LoopType::loop, 2.75f, 0.25f, false},
      {"pingPong going out", 1.f, 0.f, LoopType::pingPong, 0.25f, 0.25f, false},
      {"pingPong coming back", 1.f, 0.f, LoopType::pingPong, 1.25f, 0.75f, false},
      {"pingPong out again", 1.f, 0.f, LoopType::pingPong, 2.25f, 0.25f, false},
      {"zero length", 0.f, 0.f, LoopType::none, 0.f, 1.f, true},
      {"zero length loop cannot repeat", 0.f, 0.f, LoopType::loop, 0.1f, 1.f, true},
  };
  for (const Case& c : cases) {
    TweenClock clock(c.duration, c.delay, c.loop);
    clock.Advance(c.elapsed);
    EXPECT_NEAR(clock.progress(), c.progress, 1e-5f) << c.what;
    EXPECT_EQ(clock.finished(), c.finished) << c.what;
  }
}

TEST(TweenClock, LongLoopsDoNotDriftFrameByFrame) {
  // 300 seconds of 60 Hz frames: float accumulation would be off by a noticeable fraction of a run.
  TweenClock clock(7.f, 0.f, LoopType::loop);
  for (int i = 0; i < 300 * 60; ++i) clock.Advance(1.f / 60);
  // The tolerance is 7 ms of a 7 s run, less than half a frame, so even one lost or doubled frame
  // fails.
  EXPECT_NEAR(clock.progress(), 6.f / 7.f, 1e-3f);  // 300 s = 42 runs and 6 s
}

TEST(TweenClock, NegativeOrNotANumberStepsDoNothing) {
  TweenClock clock(1.f, 0.f, LoopType::none);
  clock.Advance(0.5f);
  clock.Advance(-1.f);
  // A NaN added to the elapsed time would stay there and turn every later progress into NaN.
  clock.Advance(std::numeric_limits<float>::quiet_NaN());
  EXPECT_NEAR(clock.progress(), 0.5f, 1e-6f);
}

TEST(TweenClock, LoopTypeNames) {
  // Upper and lower case do not matter, and an unknown name gives an empty result, not a default
  // loop type.
  EXPECT_EQ(ParseLoopType("pingpong"), LoopType::pingPong);
  EXPECT_EQ(ParseLoopType("Loop"), LoopType::loop);
  EXPECT_EQ(ParseLoopType("none"), LoopType::none);
  EXPECT_FALSE(ParseLoopType("forever"));
}

}  // namespace
}  // namespace bf::tween
