/*
 * Turns a physics overlap query into the game objects that own the colliders, which the HUD's
 * befriend action then filters by tag.
 */
#include "hud/friend_search.h"

#include "bf/physics/scene/collider.h"
#include "bf/physics/scene/physics.h"

namespace bf::game {

std::vector<GameObject*> ObjectsInSphere(const glm::vec3& center, float radius, std::uint32_t layerMask) {
  std::vector<GameObject*> found;
  for (physics::Collider* c : physics::Physics::OverlapSphere(center, radius, layerMask))
    found.push_back(&c->gameObject());
  return found;
}

}  // namespace bf::game
