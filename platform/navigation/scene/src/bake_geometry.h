#pragma once
// The triangle soup a surface bakes from: static colliders in world space.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace bf {
class World;
}

namespace bf::navigation::detail {

struct BakeGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  int colliderCount = 0;
};

// Every enabled, solid collider of an active object on a layer in `layerMask` whose object has no
// Rigidbody: boxes as boxes, spheres and capsules as their bounding boxes (a navigation mesh needs only
// their footprint), mesh colliders as their triangles. Faces point outward, so tops are walkable.
BakeGeometry GatherStaticColliders(const World& world, std::uint32_t layerMask);

}  // namespace bf::navigation::detail
