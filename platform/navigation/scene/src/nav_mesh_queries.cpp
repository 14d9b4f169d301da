/*
 * Answers static path and position queries against the current surface's mesh. With no current
 * surface, or one whose bake failed, both queries give their empty result.
 */
#include "bf/navigation/scene/nav_mesh_queries.h"

#include <glm/geometric.hpp>

#include "bf/navigation/nav_mesh.h"
#include "bf/navigation/scene/nav_mesh_surface.h"

namespace bf::navigation {
namespace {

// Asking for the mesh can itself run the bake, so a query made before the surface's OnStart still
// works.
const nav::NavMesh* CurrentMesh() {
  NavMeshSurface* surface = NavMeshSurface::Current();
  return surface ? surface->navMesh() : nullptr;
}

}  // namespace

std::optional<NavMeshHit> NavMesh::SamplePosition(glm::vec3 source, float maxDistance) {
  const nav::NavMesh* mesh = CurrentMesh();
  if (mesh == nullptr) return std::nullopt;
  const auto point = mesh->SamplePosition(source, maxDistance);
  if (!point) return std::nullopt;
  return NavMeshHit{*point, glm::distance(*point, source)};
}

std::vector<glm::vec3> NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to) {
  const nav::NavMesh* mesh = CurrentMesh();
  return mesh ? mesh->FindPath(from, to) : std::vector<glm::vec3>{};
}

}  // namespace bf::navigation
