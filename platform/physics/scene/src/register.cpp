/*
 * Registers the collider classes and Rigidbody under their names and links each concrete collider
 * to its base.
 */
#include "bf/physics/scene/register.h"

#include "bf/core/class_registry.h"
#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/capsule_collider.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/collider.h"
#include "bf/physics/scene/mesh_collider.h"
#include "bf/physics/scene/rigidbody.h"
#include "bf/physics/scene/sphere_collider.h"

namespace bf::physics {

void RegisterPhysicsComponents() {
  auto& registry = ClassRegistry::Get();
  // The shared base is registered as abstract; the five concrete classes below name it in SetBase.
  registry.RegisterAbstract<Collider>("Collider");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<MeshCollider>("MeshCollider");
  registry.Register<CharacterController>("CharacterController");
  // The links follow once both classes of each pair are registered; a new collider takes both
  // kinds of line.
  registry.SetBase<BoxCollider, Collider>();
  registry.SetBase<SphereCollider, Collider>();
  registry.SetBase<CapsuleCollider, Collider>();
  registry.SetBase<MeshCollider, Collider>();
  registry.SetBase<CharacterController, Collider>();
  registry.Register<Rigidbody>("Rigidbody");
}

}  // namespace bf::physics
