/*
 * Answers scene queries by forwarding them to the current world's PhysicsSystem and turning the
 * bodies it finds back into collider components. Both queries go through CurrentSystem, which
 * syncs new and moved colliders first; the settings functions look the system up without syncing,
 * as they do not depend on where bodies are. Nothing is stored here, so the settings live in the
 * simulation.
 */
#include "bf/physics/scene/physics.h"

#include <cmath>

#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/physics/scene/collider.h"
#include "bf/physics/scene/physics_system.h"

namespace bf::physics {
namespace {

// Queries see bodies as of now: colliders added or moved since the last frame are brought up to date.
PhysicsSystem* CurrentSystem() {
  // Null when there is no current world or it has no PhysicsSystem, so callers must test the
  // result.
  World* world = World::CurrentOrNull();
  PhysicsSystem* system = world ? PhysicsSystem::Find(*world) : nullptr;
  if (system != nullptr) system->SyncMoved();
  return system;
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> found;
  PhysicsSystem* system = CurrentSystem();
  // Negative, NaN and infinite radii find nothing, while 0 is let through.
  if (system == nullptr || !(radius >= 0.0f) || !std::isfinite(radius)) return found;
  for (BodyId body :
       system->simulation().OverlapSphere(center, radius, layerMask, triggers == QueryTriggers::kCollide))
    if (Collider* collider = system->ColliderOf(body)) found.push_back(collider);
  return found;
}

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsSystem* system = CurrentSystem();
  if (system == nullptr) return std::nullopt;
  // An endless ray is cast to well past any level rather than to infinity, which Bullet cannot take.
  constexpr float kLongestRay = 100000.0f;
  // A limit of 50 stays 50, while infinity and 250000 both end up as 100000.
  const float distance = std::isfinite(maxDistance) ? maxDistance : kLongestRay;
  const auto hit = system->simulation().Raycast(origin, direction, std::min(distance, kLongestRay), layerMask,
                                                triggers == QueryTriggers::kCollide);
  if (!hit) return std::nullopt;
  Collider* collider = system->ColliderOf(hit->body);
  // A hit on a body with no live collider counts as a miss; nothing behind it is looked for.
  if (collider == nullptr) return std::nullopt;
  return RaycastHit{collider, &collider->gameObject(), hit->point, hit->normal, hit->distance};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  World* world = World::CurrentOrNull();
  PhysicsSystem* system = world ? PhysicsSystem::Find(*world) : nullptr;
  if (system == nullptr) return;
  try {
    // The simulation's flag says whether the layers collide, hence the negation. Layers it rejects
    // are logged and the call returns normally.
    system->simulation().SetLayerCollision(a, b, !ignore);
  } catch (const std::invalid_argument& error) {
    log::Error("Physics.IgnoreLayerCollision({}, {}): {}", a, b, error.what());
  }
}

glm::vec3 Physics::gravity() {
  World* world = World::CurrentOrNull();
  PhysicsSystem* system = world ? PhysicsSystem::Find(*world) : nullptr;
  // Without a system the default is reported, so callers can use the value unchecked.
  return system ? system->simulation().Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(glm::vec3 gravity) {
  // With no system the new value is dropped, and gravity() goes on returning the default.
  World* world = World::CurrentOrNull();
  if (PhysicsSystem* system = world ? PhysicsSystem::Find(*world) : nullptr)
    system->simulation().SetGravity(gravity);
}

}  // namespace bf::physics
