/*
 * Ties a collider to its world's PhysicsSystem: enabling attaches it, disabling detaches it, and
 * both do nothing while the world has no system, since InstallPhysics later picks up live
 * colliders.
 */
#include "bf/physics/scene/collider.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/physics/scene/physics_system.h"

namespace bf::physics {

glm::vec3 Collider::WorldCenter() const {
  return transform().TransformPoint(LocalCenter());
}

void Collider::Fields(FieldVisitor& v) {
  v("isTrigger", isTrigger);
}

void Collider::OnEnable() {
  if (PhysicsSystem* system = PhysicsSystem::Find(gameObject().world())) system->Attach(*this);
}

void Collider::OnDisable() {
  if (PhysicsSystem* system = PhysicsSystem::Find(gameObject().world())) system->Detach(*this);
}

}  // namespace bf::physics
