/*
 * Supplies collision geometry from one of two sources, chosen by whether `plane` is non-zero: a
 * flat rectangle or the triangles of a mesh file. LocalMesh gives the unscaled triangles and logs
 * failures, while BuildShape gives the scaled shape for the simulation and throws on failure. For
 * a plane the two differ on purpose: two triangles in one case, a solid slab in the other.
 */
#include "bf/physics/scene/mesh_collider.h"

#include <glm/common.hpp>
#include <stdexcept>

#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "mesh_triangles.h"

namespace bf::physics {
namespace {

std::shared_ptr<const TriangleMeshShape> PlaneMesh(glm::vec2 size) {
  const float x = size.x * 0.5f, z = size.y * 0.5f;
  auto mesh = std::make_shared<TriangleMeshShape>();
  mesh->vertices = {{-x, 0.0f, -z}, {-x, 0.0f, z}, {x, 0.0f, z}, {x, 0.0f, -z}};
  // Clockwise seen from above, so that cross(b - a, c - a) points up as navigation bakes expect.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

}  // namespace

Expected<std::shared_ptr<const TriangleMeshShape>> MeshCollider::LoadLocalMesh() const {
  if (plane != glm::vec2(0.0f)) {
    // Only (0, 0) selects the mesh file, so a half-filled plane such as (10, 0) gets here and is
    // refused. The negated test also refuses NaN.
    if (!(plane.x > 0.0f && plane.y > 0.0f))
      return Unexpected(
          fmt::format("field 'plane' = ({}, {}) must be positive in both directions", plane.x, plane.y));
    return PlaneMesh(plane);
  }
  if (mesh.empty()) return Unexpected("field 'mesh' is empty and no 'plane' is given");
  // Without an asset database the path is used as written.
  const AssetDatabase* assets = gameObject().world().assets();
  return detail::LoadMeshTriangles(assets ? assets->FullPath(mesh.path) : mesh.path);
}

std::shared_ptr<const TriangleMeshShape> MeshCollider::LocalMesh() const {
  auto triangles = LoadLocalMesh();
  if (!triangles) {
    log::Error("MeshCollider on '{}': {}", gameObject().name(), triangles.error());
    return nullptr;
  }
  return *triangles;
}

glm::vec3 MeshCollider::LocalCenter() const {
  // The slab is centred half its thickness down, so its top face lies at local y = 0: centre -0.5
  // plus half extent 0.5.
  return plane != glm::vec2(0.0f) ? glm::vec3(0.0f, -0.5f * kPlaneThickness, 0.0f) : glm::vec3(0.0f);
}

Shape MeshCollider::BuildShape(glm::vec3 scale) const {
  if (plane != glm::vec2(0.0f)) {
    if (!(plane.x > 0.0f && plane.y > 0.0f))
      throw std::invalid_argument(
          fmt::format("field 'plane' = ({}, {}) must be positive in both directions", plane.x, plane.y));
    const glm::vec3 size(plane.x, kPlaneThickness, plane.y);
    return BoxShape{size * glm::abs(scale) * 0.5f};
  }
  auto triangles = LoadLocalMesh();
  if (!triangles) throw std::invalid_argument(triangles.error());
  // The loaded mesh is cached and shared between colliders, so scaling has to work on a copy.
  TriangleMeshShape scaled = **triangles;
  for (glm::vec3& v : scaled.vertices) v *= scale;
  return scaled;
}

ShapeKey MeshCollider::Key() const {
  // The path is left out while a plane is set, so editing an ignored mesh name does not rebuild
  // the body.
  return {4, {plane.x, plane.y}, plane == glm::vec2(0.0f) ? mesh.path : ""};
}

void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("mesh", mesh);
  v("plane", plane);
}

}  // namespace bf::physics
