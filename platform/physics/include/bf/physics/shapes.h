#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <variant>
#include <vector>

namespace bf::physics {

/// A box centred on the body's origin; half extents in metres along the body's local axes.
struct BoxShape {
  glm::vec3 halfExtents{0.5f};
};

/// A sphere centred on the body's origin; radius in metres.
struct SphereShape {
  float radius = 0.5f;
};

/// A capsule along the body's local Y axis, centred on its origin. `height` is the full height in metres,
/// caps included, so it must be at least 2 * radius.
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
};

/// A static triangle mesh (level geometry): vertices in metres in the body's local frame, three indices per
/// triangle. The world copies the data, so the caller may discard it after adding the body.
struct TriangleMeshShape {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
};

/// Any collision shape. Triangle meshes are only accepted by static colliders.
using Shape = std::variant<BoxShape, SphereShape, CapsuleShape, TriangleMeshShape>;

}  // namespace bf::physics
