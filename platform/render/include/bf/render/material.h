#pragma once
// How a mesh surface looks. Plain value: copied into each draw, so it may be a temporary.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "bf/render/shading.h"

namespace bf::gfx {

class Texture;

struct Material {
  glm::vec4 colour{1.0f};            // RGBA 0..1 as shown (sRGB); multiplies texture and vertex colours
  const Texture* texture = nullptr;  // optional; must outlive the frame it is drawn in
  glm::vec2 uvScale{1.0f};           // tiling of the texture
  glm::vec2 uvOffset{0.0f};
  // Flat computes face normals per pixel, so a smooth mesh can be drawn faceted without re-uploading.
  Shading shading = Shading::Smooth;
  bool unlit = false;        // colour as is: no sun, no ambient (fog still applies)
  bool alphaBlend = false;   // drawn after opaque geometry, back to front, without depth writes
  float alphaCutoff = 0.0f;  // > 0: opaque, but pixels with less alpha are cut out (foliage)
  bool doubleSided = false;  // no back-face culling
  bool receiveFog = true;
  // Blended surfaces cast too (a character faded for the camera still stands in the sun); turn it
  // off for water and glows.
  bool castShadows = true;
  bool receiveShadows = true;  // lit surfaces only
  // Drawn after the rest of its camera's world and never hidden by it (a guide such as the arrow
  // over the hero must show through a tree's crown); such surfaces still hide each other.
  bool onTop = false;
  // 0..1: how far the camera's see-through holes open in this surface (scenery between the camera
  // and the hero); 0 keeps it whole. See CameraView::cutaways.
  float cutaway = 0.0f;
};

}  // namespace bf::gfx
