/*
 * Gives a light's direction as its transform's forward axis at unit length.
 */
#include "bf/graphics/light.h"

#include "bf/core/transform.h"

namespace bf {

glm::vec3 Light::direction() const {
  return glm::normalize(transform().forward());
}

}  // namespace bf
