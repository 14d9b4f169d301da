#pragma once
// Rectangles for the 2D overlay: screen pixels, origin at the TOP-LEFT, y grows downwards.
#include <algorithm>
#include <glm/vec2.hpp>

namespace bf::gfx {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  float right() const { return x + width; }
  float bottom() const { return y + height; }
  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  // Overlap of two rects; zero-sized when they do not overlap.
  Rect Intersect(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A sub-rectangle of a texture in UV units, origin at the BOTTOM-LEFT of the image.
struct UvRect {
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  friend bool operator==(const UvRect&, const UvRect&) = default;
};

}  // namespace bf::gfx
