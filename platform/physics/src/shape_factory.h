#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <memory>
#include <string_view>

#include "bf/physics/shapes.h"

namespace bf::physics::detail {

/// A Bullet shape and, for triangle meshes, the mesh data it points into (which must outlive it).
struct BuiltShape {
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
};

/// Builds the Bullet shape for `shape`. Throws std::invalid_argument naming `owner` and the bad field for
/// non-positive or non-finite sizes, bad mesh indices, or a mesh where `allowMesh` is false.
BuiltShape BuildShape(const Shape& shape, bool allowMesh, std::string_view owner);

/// The Bullet capsule for a character or capsule body: Bullet's height excludes the caps, ours includes them.
std::unique_ptr<btCollisionShape> BuildCapsule(float radius, float height, std::string_view owner);

}  // namespace bf::physics::detail
