#include "world/world_bounds.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/physics.h"
#include "bf/physics/scene/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace bf::game {

namespace {
glm::vec3 Clamped(glm::vec3 p, const glm::vec3& centre, const glm::vec2& half) {
  p.x = std::clamp(p.x, centre.x - half.x, centre.x + half.x);
  p.z = std::clamp(p.z, centre.z - half.y, centre.z + half.y);
  return p;
}
}  // namespace

glm::vec3 WorldBounds::Confine(const glm::vec3& position, const glm::vec3& centre) const {
  glm::vec3 p = Clamped(position, centre, halfExtents);
  if (p.y < fallLimit) p.y = groundHeight;
  return p;
}

bool WorldBounds::Inside(const glm::vec3& p, const glm::vec3& centre) const {
  return std::abs(p.x - centre.x) <= halfExtents.x && std::abs(p.z - centre.z) <= halfExtents.y;
}

void WorldBounds::PutBack(Transform& t, physics::Rigidbody& body, glm::vec3 at, float groundHeight) {
  constexpr float kAbove = 30.f;  // metres above the spot where the search for the ground begins
  const auto ground = physics::Physics::Raycast({at.x, std::max(at.y, 0.f) + kAbove, at.z}, {0.f, -1.f, 0.f},
                                                200.f, physics::kAllLayers, physics::QueryTriggers::kIgnore);
  at.y = ground ? ground->point.y + groundHeight : groundHeight;
  t.SetPosition(at);
  body.SetVelocity(glm::vec3{0.f});
}

// After the frame's moves, so a character never stands outside for a rendered frame.
void WorldBounds::OnLateUpdate() {
  const glm::vec3 centre = transform().position();
  for (auto* capsule : gameObject().world().FindObjectsOfType<physics::CharacterController>()) {
    Transform& t = capsule->gameObject().transform();
    const glm::vec3 now = t.position();
    const glm::vec3 inside = Confine(now, centre);
    if (inside != now) t.SetPosition(inside);
  }
  // A loose body (a thrown stone, a knocked log) may fly out over the edge, but one that has
  // landed outside the rectangle, or dropped through the world, comes back onto the ground just
  // inside it, at rest, where it can be picked up again.
  const glm::vec2 inner = glm::max(halfExtents - glm::vec2(inset), glm::vec2(0.f));
  for (auto* body : gameObject().world().FindObjectsOfType<physics::Rigidbody>()) {
    if (body->isKinematic) continue;
    Transform& t = body->gameObject().transform();
    const glm::vec3 now = t.position();
    const bool fallen = now.y < fallLimit;
    const bool landedOutside = !Inside(now, centre) && glm::length(body->velocity()) < restSpeed;
    if (!fallen && !landedOutside) continue;
    PutBack(t, *body, Clamped(now, centre, inner), groundHeight);
  }
}

}  // namespace bf::game
