/*
 * Checks the geometry an Overlay records for images, rectangles, sprites and text, without drawing
 * a frame. The tests issue draw calls on a fresh Overlay, then read back its vertices, indices and
 * batches. Pixel positions grow downwards while the v texture coordinate grows upwards, so
 * expected v values are flipped against y. Total area and vertex bounds are used together: area
 * shows how much is covered, bounds show where.
 */
#include "bf/render/overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/common.hpp>

#include "bf/render/font_library.h"
#include "bf/render/text_layout.h"
#include "bf/render/texture.h"

namespace bf::gfx {
namespace {

// Signed area of all overlay triangles (pixels squared).
float TotalArea(const Overlay& o) {
  float area = 0.0f;
  for (size_t i = 0; i < o.indices().size(); i += 3) {
    const glm::vec2 a = o.vertices()[o.indices()[i]].position, b = o.vertices()[o.indices()[i + 1]].position,
                    c = o.vertices()[o.indices()[i + 2]].position;
    // Half the cross product of two edges. The absolute value stops triangles of opposite winding
    // from cancelling, and overlapping triangles count twice, so a match with the expected area
    // also speaks against overlaps.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

Rect VertexBounds(const Overlay& o) {
  // Starts inside out so that the first vertex sets both corners. With no vertices the result has
  // a huge negative size.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const OverlayVertex& v : o.vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A texture with a size and no GL object, as the null device makes them.
Texture SizedTexture(int w, int h) {
  return Texture(0, w, h, {});
}

TEST(OverlayTest, QuadsMapTopLeftPixelsToTopOfTheUvRect) {
  Overlay o;
  // The first braces are x, y, width and height, so the far corner is (40, 60). The UV braces are
  // two corners instead: u runs from 0.1 to 0.3 and v from 0.2 to 0.4.
  o.DrawImage({10, 20, 30, 40}, nullptr, {0.1f, 0.2f, 0.3f, 0.4f}, {1, 0, 0, 1});
  ASSERT_EQ(o.vertices().size(), 4u);
  EXPECT_EQ(o.indices().size(), 6u);
  EXPECT_EQ(o.vertices()[0].position, glm::vec2(10, 20));
  EXPECT_EQ(o.vertices()[0].uv, glm::vec2(0.1f, 0.4f));  // top-left pixel, top of the UV rect (v1)
  EXPECT_EQ(o.vertices()[2].position, glm::vec2(40, 60));
  EXPECT_EQ(o.vertices()[2].uv, glm::vec2(0.3f, 0.2f));
  EXPECT_FLOAT_EQ(TotalArea(o), 30.0f * 40.0f);
}

TEST(OverlayTest, BatchesBreakOnTextureOrClipChangesOnly) {
  const Texture t1 = SizedTexture(4, 4), t2 = SizedTexture(4, 4);
  Overlay o;
  o.DrawImage({0, 0, 1, 1}, &t1, {}, glm::vec4(1));
  o.DrawImage({1, 0, 1, 1}, &t1, {}, glm::vec4(1));
  o.DrawImage({2, 0, 1, 1}, &t2, {}, glm::vec4(1));
  o.PushClip({0, 0, 50, 50});
  o.DrawImage({3, 0, 1, 1}, &t2, {}, glm::vec4(1));
  o.PushClip({25, 25, 100, 100});
  o.DrawImage({4, 0, 1, 1}, &t2, {}, glm::vec4(1));
  o.PopClip();
  o.PopClip();
  o.PopClip();  // one too many: ignored
  // Same texture and no clip, as in batch 1, yet it needs a batch of its own: a batch is one
  // contiguous index range, and clipped draws were recorded in between.
  o.DrawImage({5, 0, 1, 1}, &t2, {}, glm::vec4(1));
  ASSERT_EQ(o.batches().size(), 5u);
  // Two quads of six indices share the first batch.
  EXPECT_EQ(o.batches()[0].indexCount, 12u);
  EXPECT_EQ(o.batches()[1].source.texture, &t2);
  EXPECT_FALSE(o.batches()[1].clipped);
  EXPECT_TRUE(o.batches()[2].clipped);
  EXPECT_EQ(o.batches()[3].clip, (Rect{25, 25, 25, 25}));  // nested clips intersect
  EXPECT_FALSE(o.batches()[4].clipped);
  // The batches must tile the index buffer in order, with no gap or overlap.
  uint32_t next = 0;
  for (const OverlayBatch& b : o.batches()) {
    EXPECT_EQ(b.firstIndex, next);
    next += b.indexCount;
  }
  EXPECT_EQ(next, o.indices().size());
}

TEST(OverlayTest, NothingInsideAnEmptyClipIsSubmitted) {
  Overlay o;
  o.PushClip({0, 0, 10, 10});
  // This clip spans 20 to 30 and the outer one 0 to 10, so their intersection is empty although
  // the rectangle below covers both.
  o.PushClip({20, 20, 10, 10});
  o.DrawRect({0, 0, 100, 100}, glm::vec4(1));
  EXPECT_TRUE(o.indices().empty());
}

TEST(OverlayTest, RotationTurnsCounterClockwiseOnScreenAboutThePivot) {
  Overlay o;
  // The pivot is a fraction of the rectangle, here its centre (5, 5). The corner offset (-5, -5)
  // turns into (-5, 5), which is the point (0, 10).
  o.DrawRect({0, 0, 10, 10}, glm::vec4(1), {90.0f, {0.5f, 0.5f}});
  // The top-left corner ends up at the bottom-left.
  EXPECT_NEAR(o.vertices()[0].position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(o.vertices()[0].position.y, 10.0f, 1e-4f);
  EXPECT_NEAR(TotalArea(o), 100.0f, 1e-3f);
}

TEST(OverlayTest, SlicedSpriteKeepsBordersAndStretchesTheMiddle) {
  const Texture tex = SizedTexture(32, 32);
  Sprite sprite{&tex, {}, {8, 8, 8, 8}};
  SpriteStyle style;
  style.mode = SpriteDrawMode::Sliced;
  Overlay o;
  o.DrawSprite({0, 0, 100, 50}, sprite, style, glm::vec4(1));
  // Each of the nine cells has its own four vertices; neighbours share none.
  EXPECT_EQ(o.vertices().size(), 9u * 4u);
  EXPECT_FLOAT_EQ(TotalArea(o), 100.0f * 50.0f);
  // Top-left cell: 8x8 pixels showing the texture's top-left 8x8 texels.
  EXPECT_EQ(o.vertices()[2].position, glm::vec2(8, 8));
  EXPECT_FLOAT_EQ(o.vertices()[2].uv.x, 8.0f / 32.0f);
  EXPECT_FLOAT_EQ(o.vertices()[2].uv.y, 1.0f - 8.0f / 32.0f);

  Overlay frame;
  style.fillCentre = false;
  frame.DrawSprite({0, 0, 100, 50}, sprite, style, glm::vec4(1));
  // The missing centre is 100 - 16 = 84 wide and 50 - 16 = 34 high.
  EXPECT_FLOAT_EQ(TotalArea(frame), 100.0f * 50.0f - 84.0f * 34.0f);

  // Smaller than its borders: they shrink in proportion and never overlap.
  Overlay tiny;
  style.fillCentre = true;
  // Left and right borders want 16 pixels but only 8 are available. An overlap would push the area
  // above 320, and a spill would widen the bounds.
  tiny.DrawSprite({0, 0, 8, 40}, sprite, style, glm::vec4(1));
  EXPECT_FLOAT_EQ(TotalArea(tiny), 8.0f * 40.0f);
  EXPECT_EQ(VertexBounds(tiny), (Rect{0, 0, 8, 40}));
}

TEST(OverlayTest, LinearFillsCoverTheFilledPartWithMatchingUvs) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    Rect expected;
  };
  // Lies off the origin, so a fill or UV that ignored the rectangle's position would fail.
  const Rect r{10, 10, 100, 40};
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {10, 10, 25, 40}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {85, 10, 25, 40}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {10, 30, 100, 20}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, {10, 10, 100, 20}},
  };
  for (const Case& c : cases) {
    SpriteStyle style;
    style.mode = SpriteDrawMode::Filled;
    style.fillMethod = c.method;
    style.fillOrigin = c.origin;
    style.fillAmount = c.amount;
    Overlay o;
    o.DrawSprite(r, Sprite{}, style, glm::vec4(1));
    EXPECT_EQ(VertexBounds(o), c.expected);
    // The texture is cropped, not squeezed: UVs follow the pixel position inside the full rect.
    for (const OverlayVertex& v : o.vertices()) {
      // For the left fill of 0.25 the right edge is at x = 35, giving u = 25 / 100 = 0.25.
      EXPECT_NEAR(v.uv.x, (v.position.x - r.x) / r.width, 1e-5f);
      EXPECT_NEAR(v.uv.y, 1.0f - (v.position.y - r.y) / r.height, 1e-5f);
    }
  }
}

TEST(OverlayTest, RadialFillSweepsFromItsOrigin) {
  struct Case {
    FillOrigin origin;
    bool clockwise;
    float amount;
    Rect bounds;  // of the filled part, in a 100x100 rect at the origin
  };
  const Case cases[] = {
      {FillOrigin::Bottom, true, 0.25f, {0, 50, 50, 50}},    // bottom, then round by the left
      {FillOrigin::Bottom, false, 0.25f, {50, 50, 50, 50}},  // bottom, then round by the right
      {FillOrigin::Top, true, 0.5f, {50, 0, 50, 100}},
      {FillOrigin::Left, true, 0.125f, {0, 0, 50, 50}},
      {FillOrigin::Right, false, 0.75f, {0, 0, 100, 100}},
      {FillOrigin::Bottom, true, 1.0f, {0, 0, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    SpriteStyle style;
    style.mode = SpriteDrawMode::Filled;
    style.fillMethod = FillMethod::Radial360;
    style.fillOrigin = c.origin;
    style.fillClockwise = c.clockwise;
    style.fillAmount = c.amount;
    Overlay o;
    o.DrawSprite({0, 0, 100, 100}, Sprite{}, style, glm::vec4(1));
    // Multiples of an eighth end on an edge midpoint or a corner, so the area is exact.
    EXPECT_NEAR(TotalArea(o), c.amount * 10000.0f, 1e-2f);
    // Area cannot tell directions apart: the first two cases both cover 2500, but on opposite
    // sides.
    const Rect b = VertexBounds(o);
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
    EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
    EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
  }
  SpriteStyle empty;
  empty.mode = SpriteDrawMode::Filled;
  empty.fillMethod = FillMethod::Radial360;
  // A zero fill must emit no indices at all, not triangles of zero area.
  empty.fillAmount = 0.0f;
  Overlay o;
  o.DrawSprite({0, 0, 100, 100}, Sprite{}, empty, glm::vec4(1));
  EXPECT_TRUE(o.indices().empty());
}

TEST(OverlayTest, TextBecomesOneWholePixelQuadPerVisibleGlyph) {
  FontLibrary fonts;
  Font* font = fonts.Get(kDefaultFontPath, 14);
  ASSERT_NE(font, nullptr);
  const TextLayout layout = LayoutText(*font, "a b", {100, 20}, TextSettings{});
  Overlay o;
  // The fractional origin makes the whole-pixel check below meaningful, since the glyph quads have
  // to be snapped.
  o.DrawText(layout, {10.4f, 20.6f}, glm::vec4(1));
  EXPECT_EQ(o.vertices().size(), 2u * 4u);  // the space has no bitmap
  ASSERT_EQ(o.batches().size(), 1u);
  EXPECT_EQ(o.batches()[0].source.font, font);
  for (const OverlayVertex& v : o.vertices()) {
    EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
    EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
  }
}

}  // namespace
}  // namespace bf::gfx
