#pragma once
// A screen rectangle in pixels, origin at the top-left corner of the screen, y pointing down.
#include <glm/glm.hpp>

#include <algorithm>

namespace bf::ui {

struct UiRect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool empty() const { return width <= 0.f || height <= 0.f; }
  // Half-open on the far edges so that two abutting rectangles never both contain a point.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax(); }
  // The common part of two rectangles (empty when they do not overlap).
  UiRect Intersect(const UiRect& o) const {
    const float nx = std::max(x, o.x), ny = std::max(y, o.y);
    const float nxMax = std::min(xMax(), o.xMax()), nyMax = std::min(yMax(), o.yMax());
    return {nx, ny, std::max(0.f, nxMax - nx), std::max(0.f, nyMax - ny)};
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace bf::ui
