#pragma once
// See-through while it stands in the camera's way: a character between the follow camera and what
// it shows (the hero, the enemy he fights) is drawn faded, and gets its own colours back when it
// steps out of the way. Added by the camera to the characters it fades, and reused.
#include "bf/core/component.h"

#include <glm/vec4.hpp>
#include <vector>

namespace bf::game {

class CameraFade : public Component {
 public:
  float alpha = 0.35f;

  // Fades `character` or gives it its colours back (adds the component when fading first).
  static void Set(GameObject& character, bool faded);
  bool faded() const { return faded_; }

 private:
  void Apply(bool faded);
  std::vector<float> saved_;  // each mesh's own alpha while faded
  bool faded_ = false;
};

}  // namespace bf::game
