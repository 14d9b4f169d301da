#pragma once
// Registers the physics component classes (BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
// Rigidbody, CharacterController) so scene files can name them. Call once at start-up (again is harmless).
namespace bf::physics {
void RegisterPhysicsComponents();
}  // namespace bf::physics
