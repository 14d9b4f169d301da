#pragma once
// Scene-wide lighting: one directional light, ambient, exponential-squared fog and a gradient sky.
// Colours are RGB 0..1 as shown on screen (sRGB); intensities scale light. Lit meshes add light up
// in linear light and write the sum back as shown (see ToLinearLight); skies are drawn as authored.
#include <glm/vec3.hpp>

#include <cmath>

namespace bf::gfx {

// A colour as shown to linear light: the 2.2 power curve the mesh shader decodes and encodes with.
inline glm::vec3 ToLinearLight(glm::vec3 shown) {
  const auto decode = [](float c) { return c > 0.0f ? std::pow(c, 2.2f) : 0.0f; };
  return {decode(shown.x), decode(shown.y), decode(shown.z)};
}

struct DirectionalLight {
  glm::vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels (normalised on use)
  glm::vec3 colour{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
};

// fogFactor = exp(-(density * distance)^2); 1 means no fog. distance in metres from the camera.
struct Fog {
  bool enabled = false;
  glm::vec3 colour{0.6f, 0.7f, 0.8f};
  float density = 0.01f;  // per metre
};

// Drawn behind everything by cameras that clear with ClearMode::Sky. Mixes horizon->top above the
// horizon and horizon->bottom below, by the elevation of the view ray raised to `exponent`.
// The sun's disc (towards the light's source) and a layer of clouds are drawn over the gradient
// when `sunSize` / `clouds` are above 0.
struct SkyGradient {
  glm::vec3 top{0.25f, 0.45f, 0.85f};
  glm::vec3 horizon{0.75f, 0.85f, 0.95f};
  glm::vec3 bottom{0.35f, 0.35f, 0.38f};
  float exponent = 1.0f;
  float sunSize = 0.0f;  // angular radius of the disc, radians (0: no disc)
  float sunGlow = 0.0f;  // brightness of the halo around it
  float clouds = 0.0f;   // 0..1 cover
  glm::vec3 cloudColour{1.0f, 1.0f, 1.0f};
};

// Sun shadows from a depth map over a square around the view's focus (a point ahead of the last
// sky-clearing camera, or `focus` when `followCamera` is false). The square's centre moves in whole
// shadow texels, so edges stay still while the camera moves and turns.
struct ShadowSettings {
  bool enabled = false;
  int resolution = 1024;   // shadow map texels per side
  float distance = 22.0f;  // half the side of the shadowed square, metres
  float strength = 0.8f;   // 0..1: how much of the sunlight a shadow takes away
  float softness = 1.0f;   // filter radius in texels (0: one bilinear tap)
  bool followCamera = true;
  glm::vec3 focus{0.0f};  // used when followCamera is false
};

struct Environment {
  DirectionalLight sun;
  ShadowSettings shadows;
  glm::vec3 ambientColour{0.55f, 0.6f, 0.7f};
  float ambientIntensity = 0.4f;
  Fog fog;
  SkyGradient sky;
};

}  // namespace bf::gfx
