#include "bf/physics/scene/box_collider.h"

#include <glm/common.hpp>

namespace bf::physics {

Shape BoxCollider::BuildShape(glm::vec3 scale) const {
  // A mirrored object (negative scale) is fine; a negative size is bad data and is left for the check.
  return BoxShape{size * glm::abs(scale) * 0.5f};
}

ShapeKey BoxCollider::Key() const {
  return {1, {size.x, size.y, size.z}, {}};
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center);
  v("size", size);
}

}  // namespace bf::physics
