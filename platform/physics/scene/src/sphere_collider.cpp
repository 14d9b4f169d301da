/*
 * Describes a sphere to the physics system by its scaled shape and an unscaled key.
 */
#include "bf/physics/scene/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace bf::physics {

Shape SphereCollider::BuildShape(glm::vec3 scale) const {
  // Radius 0.5 at scale (1, -3, 2) gives 1.5.
  return SphereShape{radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)})};
}

ShapeKey SphereCollider::Key() const {
  // Scale is left out because Sync compares it separately.
  return {2, {radius}, {}};
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center);
  v("radius", radius);
}

}  // namespace bf::physics
