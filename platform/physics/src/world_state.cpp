/*
 * Keeps the Bullet world in step with the body table and maps Bullet objects back to body ids. A
 * body is in the world while it is enabled, and its layer supplies the filter bits. Changes that
 * could affect a character raise disturbances.
 */
#include "world_state.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace bf::physics::detail {

WorldState::WorldState() {
  world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

WorldState::~WorldState() {
  // The body table is destroyed before the world, so enabled bodies must leave the world here,
  // while both still exist.
  bodies.ForEach([this](BodyId, BodyRecord& body) {
    if (body.enabled) RemoveFromWorld(body);
  });
}

void WorldState::AddToWorld(BodyRecord& body) {
  if (body.kind != BodyKind::kTrigger) ++disturbances;  // triggers block nothing
  const int group = FilterBits(LayerBit(body.layer));
  const int mask = FilterBits(layers.MaskOf(body.layer));
  if (auto* rigid = btRigidBody::upcast(body.object.get())) {
    world.addRigidBody(rigid, group, mask);
  } else {
    world.addCollisionObject(body.object.get(), group, mask);
  }
}

void WorldState::RemoveFromWorld(BodyRecord& body) {
  if (auto* rigid = btRigidBody::upcast(body.object.get())) {
    world.removeRigidBody(rigid);
  } else {
    world.removeCollisionObject(body.object.get());
  }
}

void WorldState::RefreshFilter(BodyRecord& body) {
  btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
  if (!body.enabled || proxy == nullptr) return;
  proxy->m_collisionFilterGroup = FilterBits(LayerBit(body.layer));
  proxy->m_collisionFilterMask = FilterBits(layers.MaskOf(body.layer));
  ++disturbances;
  // Bullet recreates the proxy from the filter bits on the old one, so they are written first and
  // proxy must not be used afterwards.
  world.refreshBroadphaseProxy(body.object.get());
}

BodyId WorldState::IdOf(const btCollisionObject* object) const {
  // Casting a negative index would give a huge slot number, so it is turned away first.
  if (object == nullptr || object->getUserIndex() < 0) return BodyId{};
  return bodies.IdAt(static_cast<std::uint32_t>(object->getUserIndex()));
}

void WorldState::ForgetOverlaps(BodyId id) {
  triggers.Forget(id, pendingEvents);
}

}  // namespace bf::physics::detail
