/*
 * Answers sphere overlap and ray queries against the Bullet world and translates the objects found
 * into body ids. Each query rejects unusable input with an empty result, lets `QuerySees` filter
 * by layer and trigger flag, and reduces Bullet's raw hits to one entry per body. Nothing in the
 * world is changed, and disabled bodies are not found because they are not in it.
 */
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "bf/physics/physics_world.h"
#include "bullet_convert.h"
#include "collision_filters.h"
#include "world_state.h"

namespace bf::physics {
namespace {

// One of Bullet's ray callbacks that passes over what the query does not see (its layers, triggers).
template <class Callback>
struct FilteredRay : Callback {
  FilteredRay(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool includeTriggers)
      : Callback(from, to), layerMask(layerMask), includeTriggers(includeTriggers) {}
  // Replaces Bullet's own group and mask test, so which layers collide with each other has no
  // influence on a ray; only the caller's mask counts.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return detail::QuerySees(proxy, layerMask, includeTriggers);
  }
  std::uint32_t layerMask;
  bool includeTriggers;
};
using ClosestRay = FilteredRay<btCollisionWorld::ClosestRayResultCallback>;
using EveryRay = FilteredRay<btCollisionWorld::AllHitsRayResultCallback>;

// The direction may have any length above about 1e-6, as the callers normalize it. The distance
// must be finite because it is used to compute the end point of the ray.
bool ValidRay(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
  const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
                      std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z);
  return finite && std::isfinite(maxDistance) && maxDistance > 0.0f &&
         glm::dot(direction, direction) > 1e-12f;
}

// Triangle meshes are two-sided for rays, so the reported normal may face away from the ray.
glm::vec3 FacingNormal(const btVector3& normal, glm::vec3 direction) {
  glm::vec3 n = glm::normalize(detail::ToGlm(normal));
  // For a ray going down, (0, -1, 0), a reported normal of (0, -1, 0) gives a dot product of 1 and
  // is flipped to (0, 1, 0).
  return glm::dot(n, direction) > 0.0f ? -n : n;
}

}  // namespace

std::vector<BodyId> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                                bool includeTriggers) const {
  if (!std::isfinite(radius) || radius <= 0.0f || !std::isfinite(center.x) || !std::isfinite(center.y) ||
      !std::isfinite(center.z)) {
    return {};
  }
  btSphereShape sphere(radius);
  // The probe is a temporary object that never joins the world, so its shape only has to outlive
  // the contact test.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(center)));
  detail::OverlapCollector collector(&probe, [layerMask, includeTriggers](const btBroadphaseProxy* proxy) {
    return detail::QuerySees(proxy, layerMask, includeTriggers);
  });
  state_->world.contactTest(&probe, collector);
  std::vector<BodyId> ids;
  for (const btCollisionObject* object : collector.hits) ids.push_back(state_->IdOf(object));
  // The collector may list a body once per contact point, and `unique` removes only neighbouring
  // repeats, so the ids are sorted first: 5, 2, 5 becomes 2, 5, 5 and then 2, 5.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool includeTriggers) const {
  if (!ValidRay(origin, direction, maxDistance)) return std::nullopt;
  // With unit length, `maxDistance` is a real distance along the ray, whatever length the caller's
  // direction had.
  direction = glm::normalize(direction);
  const btVector3 from = detail::ToBt(origin);
  const btVector3 to = detail::ToBt(origin + direction * maxDistance);
  ClosestRay ray(from, to, layerMask, includeTriggers);
  state_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  // Bullet gives the hit as a fraction of the segment from 0 to 1, so 0.25 on a ray of length 20
  // is a distance of 5.
  return RayHit{state_->IdOf(ray.m_collisionObject), detail::ToGlm(ray.m_hitPointWorld),
                FacingNormal(ray.m_hitNormalWorld, direction), ray.m_closestHitFraction * maxDistance};
}

std::vector<RayHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                             std::uint32_t layerMask, bool includeTriggers) const {
  if (!ValidRay(origin, direction, maxDistance)) return {};
  direction = glm::normalize(direction);
  const btVector3 from = detail::ToBt(origin);
  const btVector3 to = detail::ToBt(origin + direction * maxDistance);
  EveryRay ray(from, to, layerMask, includeTriggers);
  state_->world.rayTest(from, to, ray);
  std::vector<RayHit> hits;
  for (int i = 0; i < ray.m_collisionObjects.size(); ++i) {
    const RayHit hit{state_->IdOf(ray.m_collisionObjects[i]), detail::ToGlm(ray.m_hitPointWorld[i]),
                     FacingNormal(ray.m_hitNormalWorld[i], direction), ray.m_hitFractions[i] * maxDistance};
    // A mesh reports every triangle the ray crosses; keep the body's nearest.
    const auto same =
        std::find_if(hits.begin(), hits.end(), [&](const RayHit& h) { return h.body == hit.body; });
    // Bullet does not promise hits in order of distance, so a later one can be nearer. If a body
    // is reported at 6 and then at 4, the whole entry is replaced, keeping point, normal and
    // distance from the same hit.
    if (same == hits.end()) {
      hits.push_back(hit);
    } else if (hit.distance < same->distance) {
      *same = hit;
    }
  }
  // Nearest first. Equal distances are ordered by body id, so the result does not depend on the
  // order in which Bullet visited the objects.
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.body < b.body;
  });
  return hits;
}

}  // namespace bf::physics
