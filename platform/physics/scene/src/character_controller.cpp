/*
 * Moves a character's capsule in the simulation and carries the result over to the object's
 * transform. Both ways of moving hand a callback to MoveWith, which syncs the body, runs the
 * callback, shifts the transform by the distance travelled and tells the PhysicsSystem about that
 * shift. The shape and the character settings take their scaled size from the same Desc, so they
 * agree.
 */
#include "bf/physics/scene/character_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/physics/scene/physics_system.h"

namespace bf::physics {

CharacterDesc CharacterController::Desc(glm::vec3 scale) const {
  CharacterDesc desc;
  desc.radius = radius * std::max(std::abs(scale.x), std::abs(scale.z));
  desc.height = height * std::abs(scale.y);
  desc.stepOffset = stepOffset;
  desc.slopeLimitDegrees = slopeLimit;
  desc.skinWidth = skinWidth;
  return desc;
}

Shape CharacterController::BuildShape(glm::vec3 scale) const {
  const CharacterDesc desc = Desc(scale);
  return CapsuleShape{desc.radius, desc.height};
}

ShapeKey CharacterController::Key() const {
  return {5, {radius, height, stepOffset, slopeLimit, skinWidth}, {}};
}

template <class MoveFn>
CollisionFlags CharacterController::MoveWith(MoveFn&& move) {
  PhysicsSystem* system = PhysicsSystem::Find(gameObject().world());
  // BodyOf syncs the collider first, so the move starts from the transform as it is now.
  const BodyId body = system ? system->BodyOf(*this) : BodyId{};
  if (!body.IsSet()) {
    // The flag is never cleared, so a Move called each frame logs this once per component.
    if (!reportedMissingBody_)
      log::Error(
          "CharacterController on '{}' cannot move: {}", gameObject().name(),
          system ? "it has no body (its data was refused, see above)" : "no PhysicsSystem is installed");
    reportedMissingBody_ = true;
    return {};
  }
  PhysicsWorld& simulation = system->simulation();
  // Must be read before SetPosition below, which is itself a transform change.
  const bool posesCurrent = system->PosesCurrent();
  const glm::vec3 before = *simulation.CharacterPosition(body);
  CollisionFlags flags;
  try {
    flags = move(simulation, body);
  } catch (const std::invalid_argument& error) {
    log::Error("CharacterController on '{}': {}", gameObject().name(), error.what());
    return {};
  }
  const glm::vec3 after = *simulation.CharacterPosition(body);
  Transform& t = transform();
  const std::uint64_t stampBefore = Transform::latestChangeStamp();
  // Adding the travelled distance, not copying the capsule's position, preserves the offset
  // between the object's origin and its capsule.
  t.SetPosition(t.position() + (after - before));
  // The move is the only change since bodies were last current when nothing else touched a transform.
  system->AcceptTransform(*this, posesCurrent && Transform::latestChangeStamp() == stampBefore + 1);
  const float dt = Time::deltaTime();
  // Uses the distance really covered, so a blocked move reports less than was asked: 0.1 m in 0.02
  // s is 5 m/s. A zero dt would divide by zero.
  velocity_ = dt > 0.0f ? (after - before) / dt : glm::vec3(0.0f);
  return flags;
}

CollisionFlags CharacterController::Move(glm::vec3 displacement) {
  return MoveWith([displacement](PhysicsWorld& simulation, BodyId body) {
    return simulation.MoveCharacter(body, displacement);
  });
}

bool CharacterController::SimpleMove(glm::vec3 velocity) {
  const float dt = Time::deltaTime();
  MoveWith([velocity, dt](PhysicsWorld& simulation, BodyId body) {
    return simulation.SimpleMove(body, velocity, dt);
  });
  return isGrounded();
}

bool CharacterController::isGrounded() const {
  const PhysicsSystem* system = PhysicsSystem::Find(gameObject().world());
  return system != nullptr && system->simulation().IsGrounded(system->CurrentBodyOf(*this));
}

void CharacterController::Fields(FieldVisitor& v) {
  // No isTrigger: a character is always solid.
  v("center", center);
  v("radius", radius);
  v("height", height);
  v("stepOffset", stepOffset);
  v("slopeLimit", slopeLimit);
  v("skinWidth", skinWidth);
}

}  // namespace bf::physics
