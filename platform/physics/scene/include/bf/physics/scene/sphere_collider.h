#pragma once
#include "bf/physics/scene/collider.h"

namespace bf::physics {

// A sphere of `radius` metres centred at `center`; the radius grows with the largest axis of the scale.
class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;

  [[nodiscard]] Shape BuildShape(glm::vec3 scale) const override;
  [[nodiscard]] ShapeKey Key() const override;
  [[nodiscard]] glm::vec3 LocalCenter() const override { return center; }
  [[nodiscard]] const char* KindName() const override { return "SphereCollider"; }
  void Fields(FieldVisitor& v) override;
};

}  // namespace bf::physics
