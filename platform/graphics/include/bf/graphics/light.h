#pragma once
// A directional light (the sun). It shines along its transform's forward axis; the first enabled,
// active light in creation order lights the frame.
#include <glm/glm.hpp>

#include "bf/core/component.h"

namespace bf {

class Light : public Component {
 public:
  glm::vec4 color{1.f, 0.96f, 0.9f, 1.f};  // RGB used, alpha ignored
  float intensity = 1.f;

  void Fields(FieldVisitor& v) override {
    v("color", color);
    v("intensity", intensity);
  }

  void SetIntensity(float value) { intensity = value; }
  // The way the light travels, unit length (the transform's forward).
  glm::vec3 direction() const;
};

}  // namespace bf
