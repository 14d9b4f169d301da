// The UI measures text with the same FreeType fonts the overlay draws with, so wrapped lines fit.
#include <gtest/gtest.h>

#include "bf/graphics/freetype_text_measurer.h"
#include "bf/graphics/sprite_cache.h"
#include "bf/graphics/ui_overlay.h"
#include "bf/render/text_layout.h"
#include "bf/ui/text.h"
#include "graphics_fixture.h"

namespace bf::test {
namespace {

// Holds the text measurer to what the overlay really draws. One FontLibrary is shared by the
// measurer and the drawing side, so both work from the same loaded fonts. The first test compares
// measured widths and heights with the font's own, and the second lays a sentence out, turns the
// lines into overlay vertices and checks their extent against the rectangle.
TEST(FreeTypeTextMeasurer, WidthsAreTheFontsOwnForEachFontAndSize) {
  auto fonts = std::make_shared<gfx::FontLibrary>();
  FreeTypeTextMeasurer measurer(fonts);
  struct Case {
    const char* font;
    float size;
    const char* text;
  };
  // 15.6 covers a fractional size, which has to go through UiFontPixels to match, and "Unknown"
  // covers a name that must still resolve to a usable font.
  const Case cases[] = {{"DejaVuSans", 16.f, "Play"},       {"DejaVuSans-Bold", 16.f, "Play"},
                        {"DejaVuSans", 32.f, "Play"},       {"DejaVuSans", 15.6f, "Play"},
                        {"DejaVuSans", 16.f, "Play again"}, {"Unknown", 16.f, "Play"}};
  for (int pass = 0; pass < 2; ++pass) {  // the second pass is answered from the remembered widths
    for (const Case& c : cases) {
      gfx::Font* font = fonts->Get(UiFontPath(c.font), UiFontPixels(c.size));
      ASSERT_NE(font, nullptr) << c.font;
      EXPECT_FLOAT_EQ(measurer.LineWidth(c.font, c.size, c.text), gfx::MeasureText(*font, c.text).x)
          << c.font << " " << c.size << " " << c.text;
      EXPECT_FLOAT_EQ(measurer.LineHeight(c.font, c.size), font->lineHeight());
    }
  }
  EXPECT_GT(measurer.LineWidth("DejaVuSans-Bold", 16.f, "Play"),
            measurer.LineWidth("DejaVuSans", 16.f, "Play"));
}

TEST(FreeTypeTextMeasurer, WrappedLinesDrawInsideTheirRectangle) {
  auto fonts = std::make_shared<gfx::FontLibrary>();
  FreeTypeTextMeasurer measurer(fonts);
  ui::Text text;
  text.text = "Walk with the joystick, beat the two bandits and eat the fruit";
  text.fontSize = 20;
  const float width = 180.f;
  const ui::TextLayout layout = text.Layout(width, 200.f, 1.f, measurer);
  // With fewer than three lines the sentence would hardly have wrapped and the bounds below would
  // prove little.
  ASSERT_GT(layout.lines.size(), 2u);

  ui::UiDrawItem item;
  item.kind = ui::UiDrawKind::Text;
  item.rect = {10, 10, width, 200};
  // The clip is far larger than the text rectangle, so clipping cannot be what keeps the vertices
  // inside.
  item.clip = {0, 0, 1000, 1000};
  item.lines = layout.lines;
  item.font = text.font;
  item.fontSizePx = layout.fontSizePx;
  item.lineHeightPx = layout.lineHeightPx;
  auto device = MakeDevice(gfx::RenderMode::Null, {400, 400});
  SpriteCache sprites(*device, "/nonexistent");
  gfx::Overlay overlay;
  AppendUiOverlay({item}, overlay, sprites, *fonts);
  ASSERT_FALSE(overlay.vertices().empty());
  float right = 0.f, bottom = 0.f;
  for (const auto& v : overlay.vertices()) {
    right = std::max(right, v.position.x);
    bottom = std::max(bottom, v.position.y);
  }
  // The rectangle starts at x = 10, so with a pixel of slack the rightmost vertex must lie between
  // 118 and 191.
  EXPECT_LE(right, 10.f + width + 1.f) << "no drawn line is wider than the layout allowed";
  EXPECT_GT(right, 10.f + width * 0.6f) << "and the lines are not much narrower either";
  EXPECT_LE(bottom, 10.f + layout.sizePx.y + 1.f);
}

}  // namespace
}  // namespace bf::test
