#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "bf/physics/character.h"
#include "bf/physics/physics_world.h"

namespace bf::physics::detail {

/// What a character remembers between moves.
struct CharacterState {
  CharacterDesc desc;
  bool grounded = false;
  float fallSpeed = 0.0f;  ///< m/s along gravity, used by SimpleMove only.
  /// Where the last move ended, when it started clear, and WorldState::disturbances then: while both hold,
  /// the next move need not test its start for overlaps.
  std::optional<glm::vec3> clearAt;
  std::uint64_t clearSince = 0;
};

/// Everything the world owns for one body. Members are destroyed bottom-up: the object before the shape it
/// points at, the shape before the mesh it points at.
struct BodyRecord {
  BodyKind kind = BodyKind::kStatic;
  int layer = 0;
  std::uint64_t userValue = 0;
  bool enabled = true;
  std::optional<CharacterState> character;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  ///< A btRigidBody for BodyKind::kRigid.
};

}  // namespace bf::physics::detail
