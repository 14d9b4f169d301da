/*
 * Gathers forces and velocity requests as pending values, which PhysicsSystem::ApplyForces hands
 * to the body at the next first substep, and reads velocities back from the simulation.
 */
#include "bf/physics/scene/rigidbody.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/physics/scene/physics_system.h"

namespace bf::physics {

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  // Everything becomes an impulse for the next substep, which is what a force over one substep amounts to.
  const float step = static_cast<float>(PhysicsWorld::kFixedStep);
  switch (mode) {
    case ForceMode::kForce:
      pendingImpulse_ += force * step;
      break;
    case ForceMode::kAcceleration:
      // The simulation divides an impulse by the mass, so multiplying here cancels it:
      // acceleration 10 on mass 2 gives 20 times the step and changes the velocity by 10 times the
      // step.
      pendingImpulse_ += force * mass * step;
      break;
    case ForceMode::kImpulse:
      pendingImpulse_ += force;
      break;
    case ForceMode::kVelocityChange:
      pendingImpulse_ += force * mass;
      break;
  }
}

glm::vec3 Rigidbody::velocity() const {
  // A velocity just set reads back at once, before any substep; pending impulses are not included.
  if (pendingVelocity_) return *pendingVelocity_;
  PhysicsSystem* system = PhysicsSystem::Find(gameObject().world());
  if (system == nullptr) return glm::vec3(0.0f);
  // Without a body the result is zero.
  return system->simulation().LinearVelocity(system->BodyOf(*this)).value_or(glm::vec3(0.0f));
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  // Replaces an earlier request; pending impulses still add to it, whichever was called first.
  pendingVelocity_ = velocity;
}

glm::vec3 Rigidbody::angularVelocity() const {
  PhysicsSystem* system = PhysicsSystem::Find(gameObject().world());
  if (system == nullptr) return glm::vec3(0.0f);
  return system->simulation().AngularVelocity(system->BodyOf(*this)).value_or(glm::vec3(0.0f));
}

void Rigidbody::Fields(FieldVisitor& v) {
  v("mass", mass);
  v("drag", drag);
  v("angularDrag", angularDrag);
  v("useGravity", useGravity);
  v("isKinematic", isKinematic);
}

}  // namespace bf::physics
