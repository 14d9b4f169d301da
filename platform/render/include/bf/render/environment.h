#pragma once
// Scene-wide lighting: one directional light, ambient, exponential-squared fog and a gradient sky.
// Colours are RGB 0..1 as shown on screen: the renderer does no gamma conversion.
#include <glm/vec3.hpp>

namespace bf::gfx {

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
struct SkyGradient {
  glm::vec3 top{0.25f, 0.45f, 0.85f};
  glm::vec3 horizon{0.75f, 0.85f, 0.95f};
  glm::vec3 bottom{0.35f, 0.35f, 0.38f};
  float exponent = 1.0f;
};

struct Environment {
  DirectionalLight sun;
  glm::vec3 ambientColour{0.55f, 0.6f, 0.7f};
  float ambientIntensity = 0.4f;
  Fog fog;
  SkyGradient sky;
};

}  // namespace bf::gfx
