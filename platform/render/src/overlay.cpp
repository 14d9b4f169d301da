/*
 * Collects rectangles, sprites and text as coloured triangles in screen pixels, grouped into
 * batches that share a source and a clip. The drawing methods build polygons and pass them to
 * AddPolygon, which appends vertices and a triangle fan and extends the batch chosen by BatchFor.
 * Images and sprites are bracketed by BeginShape and EndShape, which rotate the vertices added in
 * between; text is not. The top of the clip stack applies to whatever is added next, and Clear
 * empties that stack along with the geometry.
 */
#include "bf/render/overlay.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "bf/render/text_layout.h"
#include "bf/render/texture.h"

namespace bf::gfx {
namespace {

// Maps a pixel inside `rect` to the matching UV inside `uv` (pixel y grows down, v grows up).
glm::vec2 UvAt(const Rect& rect, const UvRect& uv, glm::vec2 pixel) {
  // A rect without width or height maps to one edge of the UV range instead of dividing by zero.
  const float fx = rect.width != 0.0f ? (pixel.x - rect.x) / rect.width : 0.0f;
  const float fy = rect.height != 0.0f ? (pixel.y - rect.y) / rect.height : 0.0f;
  return {uv.u0 + fx * (uv.u1 - uv.u0), uv.v1 - fy * (uv.v1 - uv.v0)};
}

// Where a ray from the centre of the square [-1,1]^2 at `angle` radians (y up) leaves it.
glm::vec2 SquareBoundary(float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  // Dividing by the larger component puts the point on an edge: 45 degrees gives (1, 1), 30
  // degrees about (1, 0.58). That component is at least about 0.7 for a unit vector, so it can't
  // be zero.
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// Angles run counter-clockwise from the right with y up, the convention SquareBoundary expects.
float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Top:
      return glm::half_pi<float>();
    case FillOrigin::Left:
      return glm::pi<float>();
    case FillOrigin::Bottom:
      break;
  }
  return -glm::half_pi<float>();
}

}  // namespace

void Overlay::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clipStack_.clear();
}

void Overlay::PushClip(const Rect& rect) {
  // Each entry is already cut down by its parents, so the top alone is the effective clip.
  clipStack_.push_back(clipStack_.empty() ? rect : clipStack_.back().Intersect(rect));
}

void Overlay::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

// Only the last batch may be extended, because joining an earlier one would change the drawing
// order: sources A, B, A make three batches. The returned reference points into batches_ and is
// good only until the next batch is added.
OverlayBatch& Overlay::BatchFor(OverlaySource source) {
  const bool clipped = !clipStack_.empty();
  const Rect clip = clipped ? clipStack_.back() : Rect{};
  if (!batches_.empty()) {
    OverlayBatch& last = batches_.back();
    if (last.source == source && last.clipped == clipped && (!clipped || last.clip == clip)) return last;
  }
  batches_.push_back({source, clipped, clip, uint32_t(indices_.size()), 0});
  return batches_.back();
}

void Overlay::AddPolygon(OverlaySource source, const glm::vec2* positions, const glm::vec2* uvs, int count,
                         const glm::vec4& colour) {
  // The fan hangs on the first point, so every other edge must be visible from it, as in a convex
  // polygon or a sweep around a centre.
  if (count < 3) return;
  // Everything inside an empty clip is invisible: keep it out of the vertex stream.
  if (!clipStack_.empty() && (clipStack_.back().width <= 0.0f || clipStack_.back().height <= 0.0f)) return;
  // Must come before any index is appended, since a new batch takes the current index count as its
  // start.
  OverlayBatch& batch = BatchFor(source);
  const uint32_t base = uint32_t(vertices_.size());
  for (int i = 0; i < count; ++i) vertices_.push_back({positions[i], uvs[i], colour});
  // With base 8 and four points this gives (8, 9, 10) and (8, 10, 11), which are the six indices
  // added to the batch below.
  for (int i = 1; i + 1 < count; ++i) {
    indices_.insert(indices_.end(), {base, base + uint32_t(i), base + uint32_t(i) + 1});
  }
  batch.indexCount += uint32_t(count - 2) * 3;
}

// Remembers where the shape's vertices begin so that EndShape can turn just those. There is one
// set of shape fields, so pairs must not nest. The pivot is a fraction of the rect: (0.5, 0.5) is
// its centre.
void Overlay::BeginShape(const Rect& rect, OverlayRotation rotation) {
  shapeFirstVertex_ = vertices_.size();
  shapeRotation_ = rotation;
  shapePivot_ = {rect.x + rotation.pivot.x * rect.width, rect.y + rotation.pivot.y * rect.height};
}

void Overlay::EndShape() {
  if (shapeRotation_.degrees == 0.0f) return;
  const float a = glm::radians(shapeRotation_.degrees);
  const float c = std::cos(a), s = std::sin(a);
  // If the shape was clipped away or empty, no vertices were added and the loop does nothing. Only
  // positions turn; the clip stored in the batch stays aligned to the screen.
  for (size_t i = shapeFirstVertex_; i < vertices_.size(); ++i) {
    const glm::vec2 d = vertices_[i].position - shapePivot_;
    // Counter-clockwise on a screen whose y axis points down.
    vertices_[i].position = shapePivot_ + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
  }
}

void Overlay::DrawRect(const Rect& rect, const glm::vec4& colour, OverlayRotation rotation) {
  DrawImage(rect, nullptr, UvRect{}, colour, rotation);
}

void Overlay::DrawImage(const Rect& rect, const Texture* texture, const UvRect& uv, const glm::vec4& colour,
                        OverlayRotation rotation) {
  BeginShape(rect, rotation);
  const glm::vec2 p[4] = {
      {rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}};
  // Listed in the same order as the corners above, so the top edge of the rect takes v1.
  const glm::vec2 t[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
  AddPolygon({texture, nullptr}, p, t, 4, colour);
  EndShape();
}

void Overlay::DrawSprite(const Rect& rect, const Sprite& sprite, const SpriteStyle& style,
                         const glm::vec4& colour, OverlayRotation rotation) {
  // The bracket spans the whole switch, so the many quads of a sliced sprite turn as one piece
  // about one pivot.
  BeginShape(rect, rotation);
  switch (style.mode) {
    case SpriteDrawMode::Simple: {
      const glm::vec2 p[4] = {
          {rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}};
      const glm::vec2 t[4] = {{sprite.uv.u0, sprite.uv.v1},
                              {sprite.uv.u1, sprite.uv.v1},
                              {sprite.uv.u1, sprite.uv.v0},
                              {sprite.uv.u0, sprite.uv.v0}};
      AddPolygon({sprite.texture, nullptr}, p, t, 4, colour);
      break;
    }
    case SpriteDrawMode::Sliced:
      AddSliced(rect, sprite, style, colour);
      break;
    case SpriteDrawMode::Filled:
      AddFilled(rect, sprite, style, colour);
      break;
  }
  EndShape();
}

// Cuts the rect into a 3x3 grid. Corner cells keep their border size, edge cells stretch along one
// axis and the centre along both.
void Overlay::AddSliced(const Rect& rect, const Sprite& sprite, const SpriteStyle& style,
                        const glm::vec4& colour) {
  // Border sizes are in texture pixels; without a texture they are taken as screen pixels.
  const float texW = sprite.texture && sprite.texture->width() > 0 ? float(sprite.texture->width()) : 1.0f;
  const float texH = sprite.texture && sprite.texture->height() > 0 ? float(sprite.texture->height()) : 1.0f;
  const glm::vec4 b = glm::max(sprite.border, glm::vec4(0.0f));  // left, bottom, right, top
  float left = b.x * style.borderScale, right = b.z * style.borderScale;
  float top = b.w * style.borderScale, bottom = b.y * style.borderScale;
  // A rect smaller than its borders squeezes them in proportion instead of overlapping.
  if (left + right > rect.width && left + right > 0.0f) {
    // Borders of 30 and 10 in a rect 20 wide get k = 0.5 and become 15 and 5, leaving a middle
    // column of no width that the loop skips.
    const float k = rect.width / (left + right);
    left *= k, right *= k;
  }
  if (top + bottom > rect.height && top + bottom > 0.0f) {
    const float k = rect.height / (top + bottom);
    top *= k, bottom *= k;
  }
  const UvRect& uv = sprite.uv;
  const float xs[4] = {rect.x, rect.x + left, rect.right() - right, rect.right()};
  // The UV cuts use the unscaled, unsqueezed border, so a shrunken corner still shows its whole
  // picture. A 16-pixel border on a 64-pixel texture moves u by 0.25.
  const float us[4] = {uv.u0, uv.u0 + (sprite.texture ? b.x / texW : 0.0f),
                       uv.u1 - (sprite.texture ? b.z / texW : 0.0f), uv.u1};
  const float ys[4] = {rect.y, rect.y + top, rect.bottom() - bottom, rect.bottom()};
  const float vs[4] = {uv.v1, uv.v1 - (sprite.texture ? b.w / texH : 0.0f),
                       uv.v0 + (sprite.texture ? b.y / texH : 0.0f), uv.v0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !style.fillCentre) continue;
      // Drops cells without area, such as those of a zero border.
      if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
      const glm::vec2 p[4] = {
          {xs[col], ys[row]}, {xs[col + 1], ys[row]}, {xs[col + 1], ys[row + 1]}, {xs[col], ys[row + 1]}};
      const glm::vec2 t[4] = {
          {us[col], vs[row]}, {us[col + 1], vs[row]}, {us[col + 1], vs[row + 1]}, {us[col], vs[row + 1]}};
      AddPolygon({sprite.texture, nullptr}, p, t, 4, colour);
    }
  }
}

void Overlay::AddFilled(const Rect& rect, const Sprite& sprite, const SpriteStyle& style,
                        const glm::vec4& colour) {
  const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const OverlaySource source{sprite.texture, nullptr};
  // UVs are taken relative to the full rect, so a partial fill reveals part of the picture instead
  // of squeezing all of it into the part.
  const auto addRect = [&](const Rect& part) {
    const glm::vec2 p[4] = {
        {part.x, part.y}, {part.right(), part.y}, {part.right(), part.bottom()}, {part.x, part.bottom()}};
    glm::vec2 t[4];
    for (int i = 0; i < 4; ++i) t[i] = UvAt(rect, sprite.uv, p[i]);
    AddPolygon(source, p, t, 4, colour);
  };
  if (style.fillMethod == FillMethod::Horizontal) {
    // Any origin other than Right fills from the left; likewise, in the vertical case, any origin
    // other than Top fills from the bottom.
    const float w = rect.width * amount;
    addRect({style.fillOrigin == FillOrigin::Right ? rect.right() - w : rect.x, rect.y, w, rect.height});
    return;
  }
  if (style.fillMethod == FillMethod::Vertical) {
    const float h = rect.height * amount;
    addRect({rect.x, style.fillOrigin == FillOrigin::Top ? rect.y : rect.bottom() - h, rect.width, h});
    return;
  }
  // A full turn is drawn as one plain quad, with no need for a fan whose ends meet.
  if (amount >= 1.0f) {
    addRect(rect);
    return;
  }
  // Radial: a fan from the centre over the part of the rect's boundary the sweep has passed. Angles
  // are measured on the rect squashed to a square, so a fill of 0.25 always reaches a corner-to-
  // corner quarter, whatever the aspect ratio.
  const float start = StartAngle(style.fillOrigin);
  // From Top, clockwise, an amount of 0.25 starts at 90 degrees and ends at 0, covering the upper
  // right quarter.
  const float sweep = glm::two_pi<float>() * amount * (style.fillClockwise ? -1.0f : 1.0f);
  const float end = start + sweep;
  std::vector<float> angles{start};
  const float quarter = glm::half_pi<float>();
  if (sweep > 0.0f) {
    // The square's corners lie at odd multiples of 45 degrees. Each one passed needs its own
    // point, or the straight edge between neighbours would cut it off. From Right with amount 0.25
    // the angles are 0, 45 and 90, giving two triangles.
    for (float corner = std::floor((start - quarter * 0.5f) / quarter) * quarter + quarter * 1.5f;
         corner < end; corner += quarter) {
      if (corner > start) angles.push_back(corner);
    }
  } else {
    // The mirror of the loop above, stepping downwards: a start of 90 degrees meets its first
    // corner at 45.
    for (float corner = std::ceil((start + quarter * 0.5f) / quarter) * quarter - quarter * 1.5f;
         corner > end; corner -= quarter) {
      if (corner < start) angles.push_back(corner);
    }
  }
  angles.push_back(end);
  const glm::vec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
  // The centre must come first because AddPolygon fans from the first point.
  std::vector<glm::vec2> p{centre};
  for (float a : angles) {
    const glm::vec2 q = SquareBoundary(a);
    // Stretches the square back to the rect; y is subtracted because the angles use y up and
    // pixels y down.
    p.push_back({centre.x + q.x * rect.width * 0.5f, centre.y - q.y * rect.height * 0.5f});
  }
  std::vector<glm::vec2> t;
  for (const glm::vec2& point : p) t.push_back(UvAt(rect, sprite.uv, point));
  AddPolygon(source, p.data(), t.data(), int(p.size()), colour);
}

void Overlay::DrawText(const TextLayout& layout, glm::vec2 origin, const glm::vec4& colour) {
  if (!layout.font) return;
  // Only the origin is rounded, once for the whole text, so the spacing between glyphs stays as
  // the layout set it.
  const glm::vec2 snapped = glm::round(origin);
  for (const PlacedGlyph& g : layout.glyphs) {
    const Rect q{snapped.x + g.quad.x, snapped.y + g.quad.y, g.quad.width, g.quad.height};
    const glm::vec2 p[4] = {{q.x, q.y}, {q.right(), q.y}, {q.right(), q.bottom()}, {q.x, q.bottom()}};
    const glm::vec2 t[4] = {{g.uv.u0, g.uv.v1}, {g.uv.u1, g.uv.v1}, {g.uv.u1, g.uv.v0}, {g.uv.u0, g.uv.v0}};
    AddPolygon({nullptr, layout.font}, p, t, 4, colour);
  }
}

}  // namespace bf::gfx
