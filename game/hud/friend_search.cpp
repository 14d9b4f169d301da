#include "hud/friend_search.h"

namespace bf::game {

std::vector<GameObject*> ObjectsInSphere(World& world, const glm::vec3& center, float radius, int layerMask) {
  std::vector<GameObject*> found;
  const float r2 = radius * radius;
  for (GameObject* o : world.objectsInOrder()) {
    if (o->pendingRemoval() || !o->activeInHierarchy()) continue;
    if (o->layer() < 0 || o->layer() > 31 || !(static_cast<unsigned>(layerMask) & (1u << o->layer())))
      continue;
    const glm::vec3 d = o->transform().position() - center;
    if (glm::dot(d, d) <= r2) found.push_back(o);
  }
  return found;
}

}  // namespace bf::game
