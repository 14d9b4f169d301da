#pragma once
// See-through while it stands in the camera's way: a character, plant or hut between the follow
// camera and what it shows (the hero, the enemy he fights) fades out over `seconds`, and back in
// to its own colours when it is out of the way. Added by the camera to what it fades, and reused.
#include "bf/core/component.h"

#include <glm/vec4.hpp>
#include <vector>

namespace bf::game {

class CameraFade : public Component {
 public:
  float alpha = 0.35f;
  float seconds = 0.2f;  // from its own colours to `alpha`, or back; 0 switches at once

  // Fades `object` or gives it its colours back (adds the component when fading first).
  static void Set(GameObject& object, bool faded);
  bool faded() const { return faded_; }
  void OnUpdate() override;

 private:
  void Apply(bool faded);
  void Show(float amount);    // 0 its own alpha, 1 fully faded
  std::vector<float> saved_;  // each mesh's own alpha while not wholly itself
  bool faded_ = false;        // where it is heading
  float amount_ = 0.f;        // how far faded it is now
};

}  // namespace bf::game
