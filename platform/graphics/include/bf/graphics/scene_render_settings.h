#pragma once
// A scene's own atmosphere as scene data: when the component is created (the scene loads) it writes
// its fields to RenderSettings. Code may change RenderSettings afterwards (the day/night presets do).
#include <glm/glm.hpp>
#include <string>

#include "bf/core/component.h"

namespace bf {

class SceneRenderSettings : public Component {
 public:
  std::string skyMaterial = "Default";  // a RenderSettings sky preset name
  bool fog = false;
  glm::vec4 fogColor{0.6f, 0.7f, 0.8f, 1.f};
  float fogDensity = 0.01f;  // per metre, exponential squared
  glm::vec4 ambientLight{0.55f, 0.6f, 0.7f, 1.f};
  float ambientIntensity = 0.4f;

  void Fields(FieldVisitor& v) override {
    v("skyMaterial", skyMaterial);
    v("fog", fog);
    v("fogColor", fogColor);
    v("fogDensity", fogDensity);
    v("ambientLight", ambientLight);
    v("ambientIntensity", ambientIntensity);
  }

  // Writes the fields to RenderSettings (an unknown sky name is reported and the sky kept).
  void Apply();
  void OnCreate() override { Apply(); }
};

}  // namespace bf
