#pragma once
// Queries on the current NavMeshSurface's mesh. Without a baked surface they find nothing.
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace bf::navigation {

// A point on the surface and its distance (m) from the point asked about.
struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f;
};

class NavMesh {
 public:
  // The surface point nearest to `source` no farther than `maxDistance` metres.
  static std::optional<NavMeshHit> SamplePosition(glm::vec3 source, float maxDistance);
  // The corners of the shortest path between two points (both snapped onto the surface); empty when either
  // is off the surface or `to` cannot be reached from `from`.
  static std::vector<glm::vec3> CalculatePath(glm::vec3 from, glm::vec3 to);
};

}  // namespace bf::navigation
