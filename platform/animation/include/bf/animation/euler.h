#pragma once
// The engine's one Euler convention, so clips authored in degrees mean the same thing everywhere.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace bf::anim {

// Degrees about X (right), Y (up), Z (forward), applied Z, then X, then Y:
// q = angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
glm::quat EulerDegreesToQuat(const glm::vec3& degrees);

}  // namespace bf::anim
