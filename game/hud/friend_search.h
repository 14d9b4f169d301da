#pragma once
// The befriend button's search: scene objects in the given layers around a point.
#include "bf/core/world.h"

#include <glm/glm.hpp>

#include <vector>

namespace bf::game {

// Active objects whose layer is in `layerMask` (bit per layer) and whose position lies within
// `radius` metres of `center`, in creation order.
std::vector<GameObject*> ObjectsInSphere(World& world, const glm::vec3& center, float radius, int layerMask);

}  // namespace bf::game
