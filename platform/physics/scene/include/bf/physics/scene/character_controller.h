#pragma once
// A walking character: an upright capsule moved only by Move and SimpleMove, with collide-and-slide,
// step climbing and a slope limit. It is a collider like the others: triggers see it and queries find
// it. The object's transform follows the capsule after each move.
#include <glm/vec3.hpp>

#include "bf/physics/character.h"
#include "bf/physics/scene/collider.h"

namespace bf::physics {

class CharacterController : public Collider {
 public:
  glm::vec3 center{0.0f};    // capsule centre in the object's local frame
  float radius = 0.5f;       // metres, scaled by the larger of the X and Z scale
  float height = 2.0f;       // full height with the caps, metres, scaled by the Y scale
  float stepOffset = 0.3f;   // tallest ledge climbed without jumping (m)
  float slopeLimit = 45.0f;  // steepest slope walked up (degrees)
  float skinWidth = 0.08f;   // gap kept from surfaces (m)

  // Moves by `displacement` (world metres, gravity included by the caller), sliding along what it meets;
  // the transform follows. Returns what the capsule touched.
  CollisionFlags Move(glm::vec3 displacement);
  // Moves at `velocity` (m/s; Y ignored) for this frame's scaled time, with the world's gravity applied to a
  // fall speed kept between calls. Returns whether it ended grounded.
  bool SimpleMove(glm::vec3 velocity);
  // Whether the last move ended on walkable ground.
  [[nodiscard]] bool isGrounded() const;
  // The motion of the last move in m/s (zero before the first).
  [[nodiscard]] glm::vec3 velocity() const { return velocity_; }

  [[nodiscard]] Shape BuildShape(glm::vec3 scale) const override;
  [[nodiscard]] ShapeKey Key() const override;
  [[nodiscard]] glm::vec3 LocalCenter() const override { return center; }
  [[nodiscard]] const char* KindName() const override { return "CharacterController"; }
  // The capsule for an object of world scale `scale`, as the physics world takes it.
  [[nodiscard]] CharacterDesc Desc(glm::vec3 scale) const;
  void Fields(FieldVisitor& v) override;

 private:
  template <class MoveFn>
  CollisionFlags MoveWith(MoveFn&& move);
  glm::vec3 velocity_{0.0f};
  bool reportedMissingBody_ = false;
};

}  // namespace bf::physics
