#pragma once
// Where a walk along the mesh surface from a start towards an end is stopped by the mesh border.
#include <glm/vec3.hpp>

namespace bf::nav {

struct NavRaycastHit {
  glm::vec3 position{0.0f};  // the point on the border where the walk stops (world, m)
  glm::vec3 normal{0.0f};    // horizontal normal of the border edge that was hit, pointing back at the start
  float distance = 0.0f;     // horizontal distance from the (snapped) start to `position` (m)
};

}  // namespace bf::nav
