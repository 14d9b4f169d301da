#pragma once
// See-through while it stands in the camera's way, and back to itself over `seconds` when it is out
// of the way. A character between the follow camera and what it shows (the hero, the enemy he
// fights) fades to `alpha`; scenery (a crown, a roof) opens a small soft window round the hero and
// his foe instead, so the rest of it stays solid and the screen is never covered by a pale slab.
// Added by the camera to what it fades, and reused.
#include "bf/core/component.h"

#include <glm/vec4.hpp>
#include <vector>

namespace bf::game {

enum class FadeStyle { Fade, Window };

class CameraFade : public Component {
 public:
  float alpha = 0.35f;
  float seconds = 0.2f;  // from its own colours to `alpha` (or the window wide open), or back; 0 at once
  FadeStyle style = FadeStyle::Fade;

  // Fades `object` or gives it its colours back (adds the component when fading first).
  static void Set(GameObject& object, bool faded, FadeStyle style = FadeStyle::Fade);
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
