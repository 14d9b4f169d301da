#pragma once
// The 2D overlay the UI toolkit draws with: quads in screen pixels (origin top-left, y down),
// batched on the CPU into one vertex stream and drawn in submission order after all world
// cameras. Geometry is built at submission, so it can be inspected without a GPU.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "bf/render/rect.h"
#include "bf/render/sprite.h"

namespace bf::gfx {

class Font;
class Texture;
struct TextLayout;

struct OverlayVertex {
  glm::vec2 position;  // pixels, top-left origin
  glm::vec2 uv;
  glm::vec4 colour;  // RGBA 0..1 tint
};

// What a batch samples: a texture, a font's atlas, or neither (solid colour).
struct OverlaySource {
  const Texture* texture = nullptr;
  const Font* font = nullptr;
  friend bool operator==(const OverlaySource&, const OverlaySource&) = default;
};

// A run of triangles sharing one source and one clip rectangle.
struct OverlayBatch {
  OverlaySource source;
  bool clipped = false;
  Rect clip;  // pixels, top-left origin; only when clipped
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// Rotation of a quad: degrees counter-clockwise as seen on screen, about `pivot` given in
// fractions of the rect (0,0 top-left, 0.5,0.5 centre).
struct OverlayRotation {
  float degrees = 0.0f;
  glm::vec2 pivot{0.5f, 0.5f};
};

class Overlay {
 public:
  // A solid rectangle.
  void DrawRect(const Rect& rect, const glm::vec4& colour, OverlayRotation rotation = {});
  // A textured rectangle showing `uv` of the texture (nullptr: solid colour), tinted by colour.
  void DrawImage(const Rect& rect, const Texture* texture, const UvRect& uv, const glm::vec4& colour,
                 OverlayRotation rotation = {});
  // A sprite drawn simple, nine-sliced or filled.
  void DrawSprite(const Rect& rect, const Sprite& sprite, const SpriteStyle& style, const glm::vec4& colour,
                  OverlayRotation rotation = {});
  // Text laid out by LayoutText, placed with its box's top-left at `origin` (pixels). Glyph quads are
  // snapped to whole pixels so text stays crisp.
  void DrawText(const TextLayout& layout, glm::vec2 origin, const glm::vec4& colour);

  // Restricts later draws to `rect` intersected with the current clip (scroll views); nests.
  void PushClip(const Rect& rect);
  // Ends the innermost PushClip; extra pops are ignored.
  void PopClip();

  void Clear();

  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<OverlayBatch>& batches() const { return batches_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  // Appends a convex polygon (fan) in pixels with matching UVs.
  void AddPolygon(OverlaySource source, const glm::vec2* positions, const glm::vec2* uvs, int count,
                  const glm::vec4& colour);
  void BeginShape(const Rect& rect, OverlayRotation rotation);
  void EndShape();
  void AddSliced(const Rect& rect, const Sprite& sprite, const SpriteStyle& style, const glm::vec4& colour);
  void AddFilled(const Rect& rect, const Sprite& sprite, const SpriteStyle& style, const glm::vec4& colour);
  OverlayBatch& BatchFor(OverlaySource source);

  std::vector<OverlayVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<OverlayBatch> batches_;
  std::vector<Rect> clipStack_;
  size_t shapeFirstVertex_ = 0;
  OverlayRotation shapeRotation_;
  glm::vec2 shapePivot_{0.0f};
};

}  // namespace bf::gfx
