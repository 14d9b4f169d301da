/*
 * Moves characters through the world with capsule sweeps and keeps their state between moves.
 * `SimpleMove` adds gravity to a horizontal velocity and passes the result to `MoveCharacter`,
 * which runs the sweep and then stores the position, the grounded flag and whether that position
 * is known to be clear. The next move reads these back, so calls for one character build on each
 * other until `SetCharacterPosition` resets them.
 */
#include <cmath>
#include <glm/geometric.hpp>

#include "bf/physics/physics_world.h"
#include "bullet_convert.h"
#include "character_mover.h"
#include "world_state.h"

namespace bf::physics {
namespace {

// Also gives null for a live body of another kind, which makes it valid to dereference `character`
// on any record returned.
detail::BodyRecord* CharacterOf(detail::BodyTable& bodies, BodyId id) {
  detail::BodyRecord* body = bodies.Find(id);
  return (body != nullptr && body->kind == BodyKind::kCharacter) ? body : nullptr;
}

bool IsFinite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

CollisionFlags PhysicsWorld::MoveCharacter(BodyId id, glm::vec3 displacement) {
  detail::BodyRecord* body = CharacterOf(state_->bodies, id);
  if (body == nullptr || !body->enabled || !IsFinite(displacement)) return {};
  detail::CharacterState& character = *body->character;
  btCollisionObject& object = *body->object;
  const detail::CharacterSweepContext context{state_->world,
                                              object,
                                              static_cast<const btConvexShape&>(*body->shape),
                                              character.desc,
                                              detail::FilterBits(LayerBit(body->layer)),
                                              detail::FilterBits(state_->layers.MaskOf(body->layer))};
  const glm::vec3 start = detail::ToGlm(object.getWorldTransform().getOrigin());
  // The overlap test is skipped only if the last move ended exactly here and nothing has been
  // counted as a disturbance since. The comparison is exact on purpose: any other position has not
  // been checked.
  const bool knownClear =
      character.clearAt && *character.clearAt == start && character.clearSince == state_->disturbances;
  const detail::CharacterMoveResult result =
      detail::MoveCapsule(context, start, displacement, character.grounded, knownClear);
  // The sweep leaves the object at an intermediate position, so the final one is set here,
  // followed by its bounding box.
  object.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(result.position)));
  state_->world.updateSingleAabb(&object);
  character.grounded = result.grounded;
  // The count is raised before it is stored in `clearSince` below. If it goes from 7 to 8, this
  // character stores 8 and keeps its own result, while others holding 7 have to test again.
  if (result.pushedOut) ++state_->disturbances;
  character.clearAt = result.startedClear ? std::optional(result.position) : std::nullopt;
  character.clearSince = state_->disturbances;
  return result.flags;
}

CollisionFlags PhysicsWorld::SimpleMove(BodyId id, glm::vec3 horizontalVelocity, float dt) {
  detail::BodyRecord* body = CharacterOf(state_->bodies, id);
  if (body == nullptr || !std::isfinite(dt) || dt <= 0.0f) return {};
  detail::CharacterState& character = *body->character;
  const glm::vec3 gravity = Gravity();
  const float gravityStrength = glm::length(gravity);
  // Without gravity the division would give NaN, so the direction becomes zero and the character
  // does not fall.
  const glm::vec3 fallDirection = gravityStrength > 0.0f ? gravity / gravityStrength : glm::vec3(0.0f);
  // The speed grows before it is used: from rest with gravity 10 and dt 0.1 it becomes 1, and this
  // step falls 0.1. Even a grounded character is thus pressed down a little, which lets the down
  // pass find the floor again.
  character.fallSpeed += gravityStrength * dt;
  const glm::vec3 displacement = glm::vec3(horizontalVelocity.x, 0.0f, horizontalVelocity.z) * dt +
                                 fallDirection * (character.fallSpeed * dt);
  const CollisionFlags flags = MoveCharacter(id, displacement);
  // The record may not move during MoveCharacter, but re-find it rather than trust that.
  if (detail::BodyRecord* after = CharacterOf(state_->bodies, id); after && after->character->grounded) {
    after->character->fallSpeed = 0.0f;
  }
  return flags;
}

bool PhysicsWorld::IsGrounded(BodyId id) const {
  const detail::BodyRecord* body = CharacterOf(state_->bodies, id);
  return body != nullptr && body->character->grounded;
}

bool PhysicsWorld::SetCharacterPosition(BodyId id, glm::vec3 position) {
  detail::BodyRecord* body = CharacterOf(state_->bodies, id);
  if (body == nullptr || !IsFinite(position)) return false;
  body->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(position)));
  if (body->enabled) state_->world.updateSingleAabb(body->object.get());
  body->character->grounded = false;
  body->character->fallSpeed = 0.0f;
  // Discards this character's known clear position as well as those of others, since the teleport
  // is not swept and may end inside something.
  ++state_->disturbances;
  return true;
}

std::optional<glm::vec3> PhysicsWorld::CharacterPosition(BodyId id) const {
  const detail::BodyRecord* body = CharacterOf(state_->bodies, id);
  if (body == nullptr) return std::nullopt;
  return detail::ToGlm(body->object->getWorldTransform().getOrigin());
}

std::optional<CharacterDesc> PhysicsWorld::GetCharacterDesc(BodyId id) const {
  const detail::BodyRecord* body = CharacterOf(state_->bodies, id);
  if (body == nullptr) return std::nullopt;
  return body->character->desc;
}

}  // namespace bf::physics
