// The player's text size: every label grows or shrinks with it, but a larger text never runs out
// of a rectangle it fitted at its own size, and keeps a margin as it grows.
#include <gtest/gtest.h>

#include "bf/ui/text.h"

namespace bf::ui {
namespace {

class TextScale : public ::testing::Test {
 protected:
  void TearDown() override { SetTextScale(1.f); }
  FallbackTextMeasurer measurer;  // 0.55 em a code point, lines 1.2 em apart
};

TEST_F(TextScale, LabelsAreLaidOutAtTheScaleAsFarAsTheirRectangleHolds) {
  struct Case {
    float scale;
    const char* text;
    float width, height;
    float expectedPx;  // fontSize 20 at canvas scale 2: 40 px of its own
  };
  const Case cases[] = {
      {1.f, "PLAY", 400, 100, 40.f},
      {0.85f, "PLAY", 400, 100, 34.f},      // smaller always applies
      {1.25f, "PLAY", 400, 100, 50.f},      // room enough: the full scale
      {1.25f, "SETTINGS", 211, 100, 43.f},  // 8 x 0.55 em in 90 % of 211 px: up to 43.16 px, the 20th steps
                                            // give 43
      {1.25f, "SETTINGS", 150, 100, 40.f},  // did not fit at its own size either: stays at it
      {1.25f, "PLAY", 400, 48, 40.f},   // no room upwards: 1.2 em lines, a 48 px row holds its own size only
      {3.f, "PLAY", 1000, 1000, 80.f},  // clamped to twice
  };
  for (const Case& c : cases) {
    SetTextScale(c.scale);
    Text text;
    text.text = c.text;
    text.fontSize = 20;
    text.wrap = false;
    const TextLayout layout = text.Layout(c.width, c.height, 2.f, measurer);
    EXPECT_NEAR(layout.fontSizePx, c.expectedPx, 0.01f)
        << c.scale << " " << c.text << " in " << c.width << "x" << c.height;
  }
}

TEST_F(TextScale, WrappedAndBestFitTextsKeepInsideTheirRectangle) {
  SetTextScale(1.25f);
  Text wrapped;
  wrapped.text = "Watch a video to unlock the survival mode";
  wrapped.fontSize = 20;
  const TextLayout w = wrapped.Layout(300.f, 60.f, 1.f, measurer);  // two lines at 20 px, not at 25
  EXPECT_LE(w.sizePx.y, 60.f);
  EXPECT_GE(w.fontSizePx, 20.f);
  EXPECT_LT(w.fontSizePx, 25.f);

  Text fit;
  fit.text = "GO";
  fit.bestFit = true;
  fit.minSize = 10;
  fit.maxSize = 40;
  EXPECT_NEAR(fit.Layout(1000.f, 1000.f, 1.f, measurer).fontSizePx, 50.f, 0.01f);  // 40 x 1.25
  const TextLayout tight = fit.Layout(44.f, 1000.f, 1.f, measurer);                // 2 x 0.55 em in 44 px
  EXPECT_LE(tight.sizePx.x, 44.f + 0.01f);
}

}  // namespace
}  // namespace bf::ui
