#pragma once
// A character's reaction to a blow, whatever its animator plays meanwhile: it is pushed a little
// away from whoever struck it, and its body sways away from the blow and back. Added to the
// character on its first blow and reused; a new blow starts the reaction again from the new side.
#include "bf/core/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bf::game {

class Flinch : public Component {
 public:
  float knockBack = 0.35f;   // metres the blow pushes the character
  float seconds = 0.2f;      // game seconds the push and the sway take
  float swayDegrees = 16.f;  // how far the body leans at the blow, easing back to upright

  // Starts the reaction of `character` to a blow from `from` (world; adds the component when needed).
  static void Hit(GameObject& character, const glm::vec3& from);
  void Start(const glm::vec3& from);
  // Takes off last frame's sway (before the animator poses the body) and pushes the character.
  void OnUpdate() override;
  // Leans the posed body.
  void OnLateUpdate() override;

  bool reacting() const { return left_ > 0.f; }
  // The flat unit direction of the push (world).
  const glm::vec3& away() const { return away_; }

 private:
  Transform* Body() const;
  glm::vec3 away_{0.f};
  float left_ = 0.f;
  glm::quat applied_{1.f, 0.f, 0.f, 0.f};  // the sway on the body since the last late update
};

}  // namespace bf::game
