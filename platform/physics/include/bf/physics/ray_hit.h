#pragma once

#include <glm/vec3.hpp>

#include "bf/physics/body_id.h"

namespace bf::physics {

/// Where a ray met a body: the world point, the surface normal there (unit, facing the ray's origin side) and
/// the distance in metres from the ray's origin.
struct RayHit {
  BodyId body;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

}  // namespace bf::physics
