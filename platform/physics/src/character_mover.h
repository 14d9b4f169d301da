#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <glm/vec3.hpp>

#include "bf/physics/character.h"

namespace bf::physics::detail {

/// What a character sweep needs from the world: the character's own object (skipped by every sweep), its
/// capsule and its layer filter.
struct CharacterSweepContext {
  btCollisionWorld& world;
  btCollisionObject& self;
  const btConvexShape& shape;
  const CharacterDesc& desc;
  int filterGroup = 0;
  int filterMask = 0;
};

struct CharacterMoveResult {
  glm::vec3 position{0.0f};
  CollisionFlags flags;
  bool grounded = false;      ///< Ended the move standing on a walkable surface.
  bool startedClear = false;  ///< The start was found (or known) to overlap nothing it should not.
  bool pushedOut = false;     ///< The start overlapped something and the capsule was pushed out of it.
};

/// Moves the capsule centred at `start` by `displacement` with collide-and-slide (up pass with the step
/// offset, side pass, down pass). `wasGrounded` allows stepping up: airborne characters do not climb ledges.
/// Leaves the object's transform at an intermediate position: the caller sets the final one.
/// `startKnownClear` skips the overlap test at the start: the caller knows that nothing has moved into the
/// capsule since a move that ended there (sweeps keep the skin width from whatever they meet).
CharacterMoveResult MoveCapsule(const CharacterSweepContext& context, glm::vec3 start, glm::vec3 displacement,
                                bool wasGrounded, bool startKnownClear = false);

}  // namespace bf::physics::detail
