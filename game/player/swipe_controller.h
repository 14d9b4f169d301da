#pragma once
// The throw: a finger (or the mouse) swiped across the HUD's swipe area throws the level's weapon.
// The press takes up the weapon nearest the hero (into his hand when it lies within reach) and
// notes where the finger went down; the release, after a swipe long enough, aims the
// weapon at the point of the world under the finger and launches it with an impulse that grows
// with the swipe's length. The weapon is kept after the throw: with no other weapon about, the
// next swipe throws it again from wherever it came to rest.
#include "bf/core/component.h"
#include "bf/physics/scene/rigidbody.h"
#include "bf/ui/pointer_handler.h"

#include <glm/glm.hpp>
#include <optional>

namespace bf {
class Camera;
class World;
}  // namespace bf

namespace bf::game {

class SwipeController : public Component, public ui::PointerHandler {
 public:
  glm::vec2 initalPosition{0.f};  // screen pixels (top-left origin) where the last swipe began
  glm::vec2 finalPosition{0.f};   // where the last swipe ended
  glm::vec3 hit{0.f};             // the last aim point in the world
  Ref<physics::Rigidbody> throwableObject;

  float minSwipePixels = 25.f;  // a swipe must be longer than this to throw
  float pickUpReach = 3.f;      // metres: a weapon this near the hero goes into his hand
  // Where a carried weapon sits and leaves from, in the hero's axes (right, up, forward), metres.
  glm::vec3 handOffset{0.35f, 1.45f, 0.3f};
  glm::vec3 releaseOffset{0.3f, 1.5f, 0.85f};
  // Metres: a line of sight passing this near a character (ahead of a walking bandit, say) aims at
  // his depth along it rather than at the ground behind him.
  float aimReach = 1.5f;

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnLateUpdate() override;

  void OnPointerDown(const ui::PointerEvent& e) override;
  void OnPointerUp(const ui::PointerEvent& e) override;
  [[nodiscard]] bool HandlesPress() const override { return true; }

  // The weapon in the hero's hand, or nullptr.
  [[nodiscard]] GameObject* carried() const { return carried_.Get(); }
  // The camera the player looks through: the last-drawn enabled perspective camera that fills the
  // screen (the hero's own during play), or the main camera when none does. Aims and screen points
  // of the throw use it.
  [[nodiscard]] static const Camera* ViewCamera(const World& world);
  // The impulse (N*s) a swipe of `pixels` gives, forward and up in the weapon's axes.
  [[nodiscard]] static glm::vec2 ImpulseFor(float pixels) { return {pixels / 35.f, pixels / 35.f * 0.125f}; }

 private:
  // Takes up `weapon` into the hero's hand: it stops colliding until it is thrown.
  void Carry(GameObject& weapon);
  void Throw(physics::Rigidbody& body, glm::vec2 releasePosition, float pixels);
  // The world point under a screen position (top-left pixels): what the main camera's ray meets
  // first, the weapon itself left out; the world origin when it meets nothing. A ray that passes
  // within `aimReach` of a character before it meets anything aims at the point of the ray nearest
  // him: the camera looks over the hero's shoulder, so the direction from the hand to a far point
  // of the same line of sight swings off to the side of a near one.
  glm::vec3 AimPoint(glm::vec2 screenPosition, const GameObject& weapon) const;
  // The point of a ray (unit `direction`) nearest a character that it passes within `aimReach` of,
  // the first such before `before` metres along it.
  std::optional<glm::vec3> NearestCharacterAlong(glm::vec3 origin, glm::vec3 direction, float before) const;

  ObjectRef carried_;
};

}  // namespace bf::game
