#pragma once
// Sprites for the 2D overlay: a region of a texture, optionally with nine-slice borders, drawn
// simple, sliced or partially filled (health bars, cooldown dials).
#include <glm/vec4.hpp>

#include "bf/render/rect.h"

namespace bf::gfx {

class Texture;

struct Sprite {
  const Texture* texture = nullptr;  // nullptr draws a solid colour
  UvRect uv;                         // region of the texture
  // Nine-slice borders in texture pixels: left, bottom, right, top (zero means no slicing).
  glm::vec4 border{0.0f};
};

enum class SpriteDrawMode { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where filling starts. Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: the edge the
// sweep starts from (Bottom, Right, Top or Left of the centre).
enum class FillOrigin { Left, Right, Bottom, Top };

struct SpriteStyle {
  SpriteDrawMode mode = SpriteDrawMode::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1.0f;    // 0..1
  bool fillClockwise = true;  // Radial360 only, as seen on screen
  bool fillCentre = true;     // Sliced only: false leaves the middle cell out (frames)
  float borderScale = 1.0f;   // Sliced only: screen pixels per texture pixel of the border
};

}  // namespace bf::gfx
