#pragma once
// The befriend button's search: the objects of the colliders in the given layers around a point.
#include "bf/core/game_object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace bf::game {

// Objects carrying a collider on a layer in `layerMask` (bit per layer) that overlaps the sphere of
// `radius` metres at `center`, in the physics' stable order; an object with several such colliders
// appears once per collider. Valid for the current frame.
std::vector<GameObject*> ObjectsInSphere(const glm::vec3& center, float radius, std::uint32_t layerMask);

}  // namespace bf::game
