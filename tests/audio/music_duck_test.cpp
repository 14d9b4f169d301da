// The music's dip under the effects that matter: how deep, how fast down and up, how dips overlap.
#include "audio/music_duck.h"

#include <gtest/gtest.h>

namespace bf::game {
namespace {

constexpr float kFrame = 1.f / 60;

// Steps the dip frame by frame for `seconds` and returns the gain in dB at the end.
float Step(MusicDuck& duck, float seconds) {
  for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) duck.Advance(kFrame);
  return duck.gainDb();
}

TEST(MusicDuck, GoesDownFastHoldsThenComesBackSlowly) {
  // A dip of -6 dB held 1 s: -6 dB within 50 ms, still there at 0.9 s, half back 0.25 s after the hold,
  // whole again after the release's 0.5 s.
  MusicDuck duck;
  EXPECT_FLOAT_EQ(duck.gain(), 1.f) << "no dip before one is asked for";
  duck.Trigger(-6.f, 1.f);
  EXPECT_NEAR(Step(duck, 0.05f), -6.f, 0.01f);
  EXPECT_NEAR(Step(duck, 0.85f), -6.f, 0.01f);
  EXPECT_NEAR(Step(duck, 0.35f), -3.f, 0.25f);
  EXPECT_NEAR(Step(duck, 0.30f), 0.f, 0.01f);
  EXPECT_TRUE(duck.idle());
  EXPECT_FLOAT_EQ(duck.gain(), 1.f);
}

TEST(MusicDuck, OverlappingDipsKeepTheDeepestForTheLongest) {
  struct Case {
    const char* what;
    float firstDb, firstHold, atSeconds, secondDb, secondHold;
    float expectDbAt1s;  // one second after the first dip
    float expectDbAt2_5s;
  };
  const Case cases[] = {
      {"a deeper dip deepens a shallow one", -4.f, 1.5f, 0.2f, -9.f, 1.5f, -9.f, 0.f},
      {"a shallow dip does not lift a deeper one", -9.f, 1.5f, 0.2f, -4.f, 0.5f, -9.f, 0.f},
      {"a longer dip keeps the first one down", -6.f, 0.3f, 0.2f, -4.f, 1.5f, -6.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MusicDuck duck;
    duck.Trigger(c.firstDb, c.firstHold);
    Step(duck, c.atSeconds);
    duck.Trigger(c.secondDb, c.secondHold);
    EXPECT_NEAR(Step(duck, 1.f - c.atSeconds), c.expectDbAt1s, 0.05f);
    // Every hold is over by 1.7 s, and even -9 dB is back within 0.75 s after it.
    EXPECT_NEAR(Step(duck, 1.5f), c.expectDbAt2_5s, 0.05f);
  }
}

TEST(MusicDuck, KindsOrderTheirDepthsAndEmptyAsksDoNothing) {
  EXPECT_LT(ShapeOf(Duck::LevelEnd).depthDb, ShapeOf(Duck::Death).depthDb);
  EXPECT_LT(ShapeOf(Duck::Death).depthDb, ShapeOf(Duck::Hit).depthDb);
  EXPECT_LT(ShapeOf(Duck::Hit).depthDb, 0.f);
  EXPECT_GE(ShapeOf(Duck::LevelEnd).holdSeconds, 2.f) << "held under the whole jingle";
  MusicDuck duck;
  duck.Trigger(Duck::Hit);
  duck.Advance(0.f);  // a frame of no time changes nothing
  EXPECT_FLOAT_EQ(duck.gainDb(), 0.f);
  duck.Trigger(0.f, 1.f);   // no depth: no dip
  duck.Trigger(-3.f, 0.f);  // no hold: no dip
  EXPECT_NEAR(Step(duck, 0.1f), ShapeOf(Duck::Hit).depthDb, 0.01f);
}

}  // namespace
}  // namespace bf::game
