#pragma once
#include "bf/physics/scene/collider.h"

namespace bf::physics {

// A box of `size` metres (before the object's scale) centred at `center` in the object's local frame.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  [[nodiscard]] Shape BuildShape(glm::vec3 scale) const override;
  [[nodiscard]] ShapeKey Key() const override;
  [[nodiscard]] glm::vec3 LocalCenter() const override { return center; }
  [[nodiscard]] const char* KindName() const override { return "BoxCollider"; }
  void Fields(FieldVisitor& v) override;
};

}  // namespace bf::physics
