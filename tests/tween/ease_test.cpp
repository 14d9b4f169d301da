/*
 * Checks the easing curves by sampling Evaluate at the ends, outside the range, halfway and in
 * fine steps, and checks that curve names read back to the same curve. The loops cast 0 to
 * kEaseCount - 1 to the enum, so its values must run without gaps from zero.
 */
#include "bf/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bf::tween {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    // Compared exactly, without a tolerance, so that a finished tween can land on its end value
    // and not just near it.
    EXPECT_EQ(Evaluate(e, 0.f), 0.f) << EaseName(e);
    EXPECT_EQ(Evaluate(e, 1.f), 1.f) << EaseName(e);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << EaseName(e) << " clamps before the start";
    EXPECT_EQ(Evaluate(e, 2.f), 1.f) << EaseName(e) << " clamps after the end";
  }
}

// Values of the classic curves halfway through, computed from their formulas by hand: a name
// wired to the wrong curve shows here.
TEST(Ease, HalfwayValuesMatchTheNamedCurves) {
  struct Case {
    Ease ease;
    float half;
  };
  // For a plain in and out pair the two halves add up to 1, so swapped curves show: easeInQuart
  // gives 0.5^4 = 0.0625 and easeOutQuart 0.9375.
  const Case cases[] = {
      {Ease::linear, 0.5f},
      {Ease::easeInQuad, 0.25f},
      {Ease::easeOutQuad, 0.75f},
      {Ease::easeInOutQuad, 0.5f},
      {Ease::easeInCubic, 0.125f},
      {Ease::easeOutCubic, 0.875f},
      {Ease::easeInQuart, 0.0625f},
      {Ease::easeOutQuart, 0.9375f},
      {Ease::easeInQuint, 0.03125f},
      {Ease::easeOutQuint, 0.96875f},
      {Ease::easeInSine, 0.292893f},
      {Ease::easeOutSine, 0.707107f},
      {Ease::easeInExpo, 0.03125f},
      {Ease::easeOutExpo, 0.96875f},
      {Ease::easeInCirc, 0.133975f},
      {Ease::easeOutCirc, 0.866025f},
      {Ease::easeOutBounce, 0.765625f},
      {Ease::easeInBounce, 0.234375f},
      {Ease::easeInBack, -0.0876975f},
      {Ease::easeOutBack, 1.0876975f},
      {Ease::easeInOutBack, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-4f) << EaseName(c.ease);
  EXPECT_NEAR(Evaluate(Ease::easeInQuad, 0.25f), 0.0625f, 1e-6f);
  // At the halfway point easeInOutQuad equals linear, 0.5. A quarter of the way they differ: 2 *
  // 0.25 * 0.25 = 0.125 against 0.25.
  EXPECT_NEAR(Evaluate(Ease::easeInOutQuad, 0.25f), 0.125f, 1e-6f);
}

TEST(Ease, SpringyCurvesOvershootBeforeSettling) {
  for (Ease e : {Ease::spring, Ease::easeOutBack, Ease::easeOutElastic}) {
    float peak = 0.f;
    // Samples every hundredth, ends included. A curve that merely reaches 1 fails; easeOutBack is
    // already near 1.088 halfway.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(e, i / 100.f));
    EXPECT_GT(peak, 1.05f) << EaseName(e);
  }
}

TEST(Ease, NamesAreReadWithoutRegardToCase) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_EQ(ParseEase(EaseName(e)), e);
  }
  EXPECT_EQ(ParseEase("EASEOUTBACK"), Ease::easeOutBack);
  EXPECT_EQ(ParseEase("easeinoutquad"), Ease::easeInOutQuad);
  EXPECT_FALSE(ParseEase("easeOutWobble"));
  EXPECT_FALSE(ParseEase(""));
}

}  // namespace
}  // namespace bf::tween
