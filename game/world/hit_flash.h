#pragma once
// A short bright flash on a character that takes a blow: every mesh of its rig is lightened
// towards white for a moment, then gets its own colour back. Added to the character on its first
// blow and reused; a blow during a flash restarts it without losing the true colours.
#include "bf/core/component.h"

#include <glm/vec4.hpp>
#include <vector>

namespace bf::game {

class HitFlash : public Component {
 public:
  float seconds = 0.12f;
  float whiteness = 0.6f;  // 0 nothing, 1 pure white

  // Flashes `character` (adds the component when it has none).
  static void Flash(GameObject& character);
  void Start();
  void OnUpdate() override;
  bool flashing() const { return left_ > 0.f; }

 private:
  std::vector<glm::vec4> saved_;
  float left_ = 0.f;
};

}  // namespace bf::game
