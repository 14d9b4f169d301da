/*
 * Checks a shape description and turns it into the matching Bullet collision shape, throwing
 * before any bad size or index reaches Bullet. BuildShape picks the branch by the alternative the
 * variant holds and hands capsules to BuildCapsule and meshes to BuildMesh. The caller owns
 * everything in the result, and for a mesh it has to keep both halves together because the shape
 * reads the triangle data in place.
 */
#include "shape_factory.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <fmt/format.h>
#include <cmath>
#include <stdexcept>

#include "bullet_convert.h"

namespace bf::physics::detail {
namespace {

// The finite test is needed as well as the sign test: NaN <= 0 is false, so NaN would otherwise
// pass, and so would infinity.
void RequirePositive(float value, std::string_view owner, std::string_view field) {
  if (!std::isfinite(value) || value <= 0.0f) {
    throw std::invalid_argument(
        fmt::format("{}: {} must be a positive finite length, got {}", owner, field, value));
  }
}

BuiltShape BuildMesh(const TriangleMeshShape& mesh, std::string_view owner) {
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
    throw std::invalid_argument(fmt::format(
        "{}: mesh.indices must hold a positive multiple of 3 indices, got {}", owner, mesh.indices.size()));
  }
  // Checks every vertex, including those that no index refers to.
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const glm::vec3& v = mesh.vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      throw std::invalid_argument(fmt::format("{}: mesh.vertices[{}] is not finite", owner, i));
    }
  }
  auto data = std::make_unique<btTriangleMesh>(/*use32bitIndices=*/true, /*use4componentVertices=*/false);
  // The multiple-of-3 check above keeps i + 2 inside the list: 6 indices give triangles at i = 0
  // and i = 3. Each triangle's indices are checked before they are used to read vertices.
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      if (mesh.indices[i + k] >= mesh.vertices.size()) {
        throw std::invalid_argument(fmt::format("{}: mesh.indices[{}] = {} is out of range ({} vertices)",
                                                owner, i + k, mesh.indices[i + k], mesh.vertices.size()));
      }
    }
    data->addTriangle(ToBt(mesh.vertices[mesh.indices[i]]), ToBt(mesh.vertices[mesh.indices[i + 1]]),
                      ToBt(mesh.vertices[mesh.indices[i + 2]]), /*removeDuplicateVertices=*/false);
  }
  BuiltShape built;
  built.shape = std::make_unique<btBvhTriangleMeshShape>(data.get(), /*useQuantizedAabbCompression=*/true);
  // Moving the pointer leaves the mesh at the same address, so the pointer the shape took above
  // stays valid.
  built.mesh = std::move(data);
  return built;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildCapsule(float radius, float height, std::string_view owner) {
  RequirePositive(radius, owner, "radius");
  RequirePositive(height, owner, "height");
  if (height < 2.0f * radius) {
    throw std::invalid_argument(fmt::format(
        "{}: height {} must be at least twice the radius {} (it includes both caps)", owner, height, radius));
  }
  // Height 2 with radius 0.5 leaves a cylinder of 1. Height equal to twice the radius leaves 0,
  // which is accepted and acts as a sphere.
  return std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
}

BuiltShape BuildShape(const Shape& shape, bool allowMesh, std::string_view owner) {
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    RequirePositive(box->halfExtents.x, owner, "box.halfExtents.x");
    RequirePositive(box->halfExtents.y, owner, "box.halfExtents.y");
    RequirePositive(box->halfExtents.z, owner, "box.halfExtents.z");
    return {nullptr, std::make_unique<btBoxShape>(ToBt(box->halfExtents))};
  }
  if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    RequirePositive(sphere->radius, owner, "sphere.radius");
    return {nullptr, std::make_unique<btSphereShape>(sphere->radius)};
  }
  if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    return {nullptr, BuildCapsule(capsule->radius, capsule->height, owner)};
  }
  // Whatever is not a box, sphere or capsule is treated as a mesh from here on.
  if (!allowMesh) {
    throw std::invalid_argument(
        fmt::format("{}: triangle meshes are only allowed for static colliders", owner));
  }
  return BuildMesh(std::get<TriangleMeshShape>(shape), owner);
}

}  // namespace bf::physics::detail
