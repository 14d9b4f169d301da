#include "world/world_bounds.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/rigidbody.h"

#include <algorithm>

namespace bf::game {

glm::vec3 WorldBounds::Confine(const glm::vec3& position, const glm::vec3& centre) const {
  glm::vec3 p = position;
  p.x = std::clamp(p.x, centre.x - halfExtents.x, centre.x + halfExtents.x);
  p.z = std::clamp(p.z, centre.z - halfExtents.y, centre.z + halfExtents.y);
  if (p.y < fallLimit) p.y = groundHeight;
  return p;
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
  // A loose body (a thrown stone, a knocked log) may lie outside the rectangle, but one that has
  // dropped through the world comes back onto the ground inside it, at rest, where it can be
  // picked up again.
  for (auto* body : gameObject().world().FindObjectsOfType<physics::Rigidbody>()) {
    if (body->isKinematic) continue;
    Transform& t = body->gameObject().transform();
    const glm::vec3 now = t.position();
    if (now.y >= fallLimit) continue;
    t.SetPosition(Confine(now, centre));
    body->SetVelocity(glm::vec3{0.f});
  }
}

}  // namespace bf::game
