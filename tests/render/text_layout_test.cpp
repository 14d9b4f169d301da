/*
 * Checks text measuring, line breaking, alignment, size fitting and glyph atlas filling against
 * real installed fonts. Most tests take one 16-pixel font from a library and derive expected
 * positions from widths measured with that same font, so few pixel values are written down. A
 * layout carries lines as byte ranges into the source text, and glyphs as quads with UV rects into
 * an atlas. Measuring leaves the atlas empty while laying out fills it, so the atlas checks depend
 * on the order of calls. The last test swaps the process environment to make font lookup fail.
 */
#include "bf/render/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bf/render/font.h"
#include "bf/render/font_library.h"

namespace bf::gfx {
namespace {

// GoogleTest builds a new fixture for each test, so each one works with its own FontLibrary.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = fonts_.Get(kDefaultFontPath, 16);
    // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why the tests
    // use font_ without a null check.
    ASSERT_NE(font_, nullptr) << "fonts-dejavu-core must be installed";
  }
  // The line holds a half-open byte range, so the text passed must be the one that was laid out.
  // For "the quick brown fox" broken after "quick", the ranges are 0 to 9 and 10 to 19; byte 9,
  // the space, belongs to neither.
  std::string LineText(std::string_view text, const TextLine& line) {
    return std::string(text.substr(line.firstByte, line.endByte - line.firstByte));
  }
  float Width(std::string_view s) { return MeasureText(*font_, s).x; }

  FontLibrary fonts_;
  // Borrowed from fonts_; nothing here deletes it.
  Font* font_ = nullptr;
};

TEST_F(TextLayoutTest, MeasuresWidthFromAdvancesAndHeightFromLines) {
  const float hello = Width("Hello");
  EXPECT_GT(hello, 20.0f);
  EXPECT_LT(hello, 60.0f);
  // Words and the space between them add up (kerning may move a pixel or two).
  EXPECT_NEAR(Width("Hello World"), hello + font_->GetGlyph(U' ')->advance + Width("World"), 2.0f);
  // Trailing spaces do not widen a line.
  EXPECT_FLOAT_EQ(Width("Hello   "), hello);
  const float oneLine = MeasureText(*font_, "Hello").y;
  // The descender is added, so it counts as a positive distance below the baseline. One line has
  // no line gap; each further line adds the rounded line height.
  EXPECT_NEAR(oneLine, font_->ascender() + font_->descender(), 0.01f);
  EXPECT_NEAR(MeasureText(*font_, "Hello\nWorld").y - oneLine, std::round(font_->lineHeight()), 0.01f);
  EXPECT_FLOAT_EQ(MeasureText(*font_, "Hello\nWorld").x, std::max(hello, Width("World")));
}

TEST_F(TextLayoutTest, WrapBreaksLinesAtSpaces) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;  // the box is as wide as the widest of these, plus a pixel
  };
  // The first two cases share a text, so only the box width, taken from the expected lines,
  // decides whether "brown" stays on the first line.
  const Case cases[] = {
      {"the quick brown fox", {"the quick", "brown fox"}},
      {"the quick brown fox", {"the quick brown", "fox"}},
      {"one two  three", {"one two", "three"}},  // a run of spaces is swallowed by the break
      {"alpha\nbeta gamma", {"alpha", "beta gamma"}},
      {"short", {"short"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.expected[0]);
    float width = 0.0f;
    for (const std::string& line : c.expected) width = std::max(width, Width(line) + 1.0f);
    const TextLayout layout = LayoutText(*font_, c.text, {width, 500.0f}, TextSettings{});
    // Fatal on mismatch, because the loop below indexes the lines by the expected count.
    ASSERT_EQ(layout.lines.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(LineText(c.text, layout.lines[i]), c.expected[i]);
      EXPECT_LE(layout.lines[i].width, width);
    }
    EXPECT_TRUE(layout.fits);
    // Every glyph of a line sits within the box horizontally.
    for (const PlacedGlyph& g : layout.glyphs) EXPECT_LE(g.quad.right(), width + 1.0f);
  }
}

TEST_F(TextLayoutTest, WordLongerThanTheBoxIsBrokenAndReportedAsNotFitting) {
  const std::string text = "incomprehensibilities";
  // One spare pixel lets "incompre" fit but is too little for the following "h".
  const TextLayout layout = LayoutText(*font_, text, {Width("incompre") + 1.0f, 500.0f}, TextSettings{});
  ASSERT_GE(layout.lines.size(), 2u);
  EXPECT_EQ(LineText(text, layout.lines[0]), "incompre");
  // The box is 500 pixels tall, so height is no obstacle: having to split a word is what clears
  // the flag.
  EXPECT_FALSE(layout.fits);
}

TEST_F(TextLayoutTest, AlignsLinesHorizontallyAndTheBlockVertically) {
  const glm::vec2 box(200.0f, 100.0f);
  const float w = Width("Centre me");
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    float expectedX;
  };
  const float blockHeight = font_->ascender() + font_->descender();
  // Offsets are rounded to whole pixels. A text 71 pixels wide in the 200-pixel box would start at
  // round(64.5) = 65 when centred and at 129 when right-aligned.
  for (const Case& c : {Case{HorizontalAlign::Left, VerticalAlign::Top, 0.0f},
                        Case{HorizontalAlign::Centre, VerticalAlign::Middle, std::round((box.x - w) / 2)},
                        Case{HorizontalAlign::Right, VerticalAlign::Bottom, std::round(box.x - w)}}) {
    TextSettings s;
    s.horizontal = c.h;
    s.vertical = c.v;
    const TextLayout layout = LayoutText(*font_, "Centre me", box, s);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, c.expectedX);
    // The baseline lies a rounded ascender below the top of the line, so the same rounding is
    // needed to get back to the top.
    const float top = layout.lines[0].baseline - std::round(font_->ascender());
    const float expectedTop = c.v == VerticalAlign::Top      ? 0.0f
                              : c.v == VerticalAlign::Middle ? std::round((box.y - blockHeight) / 2)
                                                             : std::round(box.y - blockHeight);
    EXPECT_FLOAT_EQ(top, expectedTop);
  }
  // Centred glyphs leave equal margins on both sides (to within the glyphs' side bearings).
  TextSettings centred;
  centred.horizontal = HorizontalAlign::Centre;
  const TextLayout layout = LayoutText(*font_, "Centre me", box, centred);
  // Starting values far outside the box, so the first glyph replaces both.
  float left = 1e9f, right = -1e9f;
  for (const PlacedGlyph& g : layout.glyphs) {
    left = std::min(left, g.quad.x);
    right = std::max(right, g.quad.right());
  }
  EXPECT_NEAR(left, box.x - right, 3.0f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextSettings s;
  s.bestFit = true;
  s.bestFitMinSize = 6;
  const std::string text = "A rather long caption that cannot fit at forty pixels";
  const glm::vec2 box(160.0f, 60.0f);
  // This overload takes the library and a path, since fitting needs the font at other sizes; 40 is
  // the size to start from and 6 the smallest allowed.
  const TextLayout layout = LayoutText(fonts_, kDefaultFontPath, 40, text, box, s);
  ASSERT_NE(layout.font, nullptr);
  EXPECT_TRUE(layout.fits);
  EXPECT_LT(layout.font->pixelSize(), 40);
  EXPECT_GE(layout.font->pixelSize(), 6);
  EXPECT_LE(layout.size.y, box.y);
  // Failing at one pixel size more shows that the chosen size is the largest that fits, not just
  // one that does.
  const TextLayout oneBigger =
      LayoutText(*fonts_.Get(kDefaultFontPath, layout.font->pixelSize() + 1), text, box, s);
  EXPECT_FALSE(oneBigger.fits);
  // Text that already fits keeps its size.
  EXPECT_EQ(LayoutText(fonts_, kDefaultFontPath, 20, "Hi", box, s).font->pixelSize(), 20);
}

TEST_F(TextLayoutTest, DecodesUtf8AndFindsIconGlyphs) {
  // "é" is two bytes but one glyph.
  EXPECT_EQ(LayoutText(*font_, "caf\xc3\xa9", {500, 100}, TextSettings{}).glyphs.size(), 4u);
  Font* icons = fonts_.Get(kIconFontPath, 24);
  ASSERT_NE(icons, nullptr) << "fonts-font-awesome must be installed";
  EXPECT_TRUE(icons->HasGlyph(0xF015));  // fa-home
  EXPECT_FALSE(font_->HasGlyph(0xF015));
  // These three bytes are the UTF-8 form of U+F015: F from the first byte, then six bits each,
  // 000000 and 010101.
  const TextLayout home = LayoutText(*icons, "\xef\x80\x95", {100, 100}, TextSettings{});
  ASSERT_EQ(home.glyphs.size(), 1u);
  EXPECT_GT(home.glyphs[0].quad.width, 10.0f);
  // A code point the font lacks is shown as '?', not dropped.
  EXPECT_FLOAT_EQ(Width("\xef\x80\x95"), Width("?"));
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedIntoTheAtlas) {
  // Read before the layout, which must raise it by adding the new glyphs.
  const uint64_t before = font_->atlasVersion();
  const TextLayout layout = LayoutText(*font_, "Qj", {100, 100}, TextSettings{});
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_GT(font_->atlasVersion(), before);
  // The atlas holds coverage where the glyph's UV rect points.
  const PlacedGlyph& q = layout.glyphs[0];
  const GlyphAtlas& atlas = font_->atlas();
  int covered = 0;
  // v1 is the smaller row here and v0 the larger, so the loop runs from v1 to v0. In an atlas 256
  // high, v1 = 0.25 and v0 = 0.3125 give rows 64 to 79.
  for (int y = int(q.uv.v1 * atlas.height); y < int(q.uv.v0 * atlas.height); ++y) {
    for (int x = int(q.uv.u0 * atlas.width); x < int(q.uv.u1 * atlas.width); ++x)
      covered += atlas.At(x, y) > 128;
  }
  EXPECT_GT(covered, 10);
}

TEST(FontLibraryTest, MeasuringHoldsNoBitmapsAndSizesOfOneFileShareAnAtlas) {
  FontLibrary fonts;
  Font* small = fonts.Get(kDefaultFontPath, 14);
  Font* large = fonts.Get(kDefaultFontPath, 30);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_GT(MeasureText(*small, "Measured only").x, 0.0f);
  // Must be checked before the first LayoutText call, which does add rows.
  EXPECT_EQ(small->atlas().rows(), 0) << "measuring text must not fill an atlas";
  // Compares addresses: both sizes must return the same atlas object, not equal copies.
  EXPECT_EQ(&small->atlas(), &large->atlas());
  const TextLayout a = LayoutText(*small, "Wq", {200, 100}, TextSettings{});
  const TextLayout b = LayoutText(*large, "Wq", {200, 100}, TextSettings{});
  ASSERT_EQ(a.glyphs.size(), 2u);
  ASSERT_EQ(b.glyphs.size(), 2u);
  EXPECT_GT(small->atlas().rows(), 0);
  // The four bitmaps sit in distinct places of the one atlas.
  std::vector<UvRect> rects;
  for (const TextLayout* l : {&a, &b})
    for (const PlacedGlyph& g : l->glyphs) rects.push_back(g.uv);
  // Starting j at i + 1 visits each pair once, six pairs for four glyphs.
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      // Two rects are apart if one ends where the other starts, or earlier, on either axis; shared
      // edges are allowed, so u ranges 0 to 0.1 and 0.1 to 0.2 pass. In v the low edge is v1,
      // hence v0 against v1.
      const bool apart = rects[i].u1 <= rects[j].u0 || rects[j].u1 <= rects[i].u0 ||
                         rects[i].v0 <= rects[j].v1 || rects[j].v0 <= rects[i].v1;
      EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap in the atlas";
    }
}

TEST(FontLibraryTest, AMissingFileWithNoStandInIsAnErrorNamingTheFile) {
  // A fontconfig that knows no fonts: nothing can stand in for the missing file.
  const std::filesystem::path config = std::filesystem::path(::testing::TempDir()) / "no-fonts.conf";
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // fontconfig reads it.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const char* before = std::getenv("FONTCONFIG_FILE");
  // Copied because a later setenv may invalidate the pointer from getenv; afterwards the pointer
  // serves only to tell whether the variable was set.
  const std::string kept = before ? before : "";
  ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
  // Created after the variable is set, so its font lookup meets the empty configuration.
  FontLibrary fonts;
  const auto font = fonts.Open("/no/such/font.ttf", 12);
  ASSERT_FALSE(font.has_value());
  EXPECT_NE(font.error().find("/no/such/font.ttf"), std::string::npos);
  EXPECT_NE(font.error().find("no other font"), std::string::npos) << font.error();
  // Layout by path reports the same failure through a null font, which callers have to check.
  EXPECT_EQ(LayoutText(fonts, "/no/such/font.ttf", 12, "x", {10, 10}, TextSettings{}).font, nullptr);
  // An unset variable differs from an empty one, so one that was absent is removed again.
  if (before)
    ::setenv("FONTCONFIG_FILE", kept.c_str(), 1);
  else
    ::unsetenv("FONTCONFIG_FILE");
  std::filesystem::remove(config);
}

}  // namespace
}  // namespace bf::gfx
