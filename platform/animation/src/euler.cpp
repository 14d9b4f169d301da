/*
 * Turns Euler angles in degrees into a unit quaternion; applied to a vector, the z turn acts
 * first, then x, then y.
 */
#include "bf/animation/euler.h"

#include <glm/trigonometric.hpp>

namespace bf::anim {

glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
  const glm::vec3 radians = glm::radians(degrees);
  const glm::quat aboutRight = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
  const glm::quat aboutUp = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
  const glm::quat aboutForward = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
  return glm::normalize(aboutUp * aboutRight * aboutForward);
}

}  // namespace bf::anim
