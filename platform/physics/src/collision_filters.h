#pragma once

// Bullet callbacks shared by the queries, the trigger pass and the character sweeps.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <cstdint>
#include <functional>
#include <vector>

namespace bf::physics::detail {

/// Whether a query with this layer mask sees the object: the body's layer must be in the mask, and
/// triggers (objects without contact response) only when asked for.
inline bool QuerySees(const btBroadphaseProxy* proxy, std::uint32_t layerMask, bool includeTriggers) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!includeTriggers && !object->hasContactResponse()) return false;
  return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
}

/// Collects every object whose shape overlaps or touches the probe's (distance <= 0), not just its bounding
/// box. `accept` decides which objects are considered at all.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probe, std::function<bool(const btBroadphaseProxy*)> accept)
      : probe(probe), accept(std::move(accept)) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != probe && accept(proxy);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper* wrap1, int, int) override {
    if (point.getDistance() > 0.0f) return 0.0f;
    const btCollisionObject* object0 = wrap0->getCollisionObject();
    hits.push_back(object0 == probe ? wrap1->getCollisionObject() : object0);
    return 0.0f;
  }

  const btCollisionObject* probe;
  std::function<bool(const btBroadphaseProxy*)> accept;
  std::vector<const btCollisionObject*> hits;  ///< May repeat an object (one entry per contact point).
};

}  // namespace bf::physics::detail
