#pragma once
#include "bf/physics/scene/collider.h"

namespace bf::physics {

// An upright capsule (along the object's local Y) of `radius` and full `height` (caps included), metres,
// centred at `center`. The radius scales with the larger of the X and Z scale, the height with Y.
class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;

  [[nodiscard]] Shape BuildShape(glm::vec3 scale) const override;
  [[nodiscard]] ShapeKey Key() const override;
  [[nodiscard]] glm::vec3 LocalCenter() const override { return center; }
  [[nodiscard]] const char* KindName() const override { return "CapsuleCollider"; }
  void Fields(FieldVisitor& v) override;
};

}  // namespace bf::physics
