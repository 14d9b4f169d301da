#pragma once
// Scene queries and settings of the current world's physics, by scene object. Results hold raw pointers
// that are valid for the current frame only (until removals take effect). Without an installed
// PhysicsSystem every query finds nothing.
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "bf/physics/layer_matrix.h"

namespace bf {
class GameObject;
}

namespace bf::physics {

class Collider;

// Whether queries see trigger volumes.
enum class QueryTriggers { kIgnore, kCollide };

// Where a ray met a collider: world point, surface normal (facing the ray's origin) and distance (m).
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

class Physics {
 public:
  // Colliders on layers in `layerMask` whose shape overlaps the sphere (world metres), in body order:
  // stable, the first made first. Triggers count unless told otherwise; so do characters.
  static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                              std::uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::kCollide);
  // The nearest collider along the ray within maxDistance metres (the direction need not be unit).
  static std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1000.0f,
                                           std::uint32_t layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::kCollide);
  // Makes layers a and b pass through each other (or collide again), both ways; also what triggers see.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  // Gravity in m/s^2 for rigid bodies and SimpleMove; (0, -9.81, 0) unless changed.
  static glm::vec3 gravity();
  static void SetGravity(glm::vec3 gravity);
};

}  // namespace bf::physics
