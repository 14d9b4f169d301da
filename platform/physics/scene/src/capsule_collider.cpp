/*
 * Sizes an upright capsule from its fields and the object's scale: radius 0.5 and height 2 at
 * scale (1, 3, -2) give radius 1 and height 6.
 */
#include "bf/physics/scene/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace bf::physics {

Shape CapsuleCollider::BuildShape(glm::vec3 scale) const {
  return CapsuleShape{radius * std::max(std::abs(scale.x), std::abs(scale.z)), height * std::abs(scale.y)};
}

ShapeKey CapsuleCollider::Key() const {
  return {3, {radius, height}, {}};
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center);
  v("radius", radius);
  v("height", height);
}

}  // namespace bf::physics
