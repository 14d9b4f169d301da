#pragma once
// Keeps every walking character inside the level's playable rectangle and puts back on the ground
// whatever still drops below the world (a capsule pushed through a seam, a fall off a cliff edge, a
// thrown stone through a gap), so that no run in a straight line and no glitch ever leaves a
// character or a weapon lost in the void. A loose body (a thrown weapon) that comes to rest outside
// the rectangle, where no one could walk to pick it up, is put back on the ground just inside it.
// It sits on the level's content; the rectangle is centred on its object.
#include "bf/core/component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace bf {
class Transform;
namespace physics {
class Rigidbody;
}
}  // namespace bf

namespace bf::game {

class WorldBounds : public Component {
 public:
  glm::vec2 halfExtents{28.f, 28.f};  // metres along world X and Z from the object's position
  float fallLimit = -10.f;            // world height below which a character has fallen out
  float groundHeight = 0.2f;          // world height it is put back at (just above the ground)
  float restSpeed = 0.5f;             // m/s: a loose body slower than this outside has landed there
  float inset = 1.f;                  // metres inside the edge where a landed body is put back

  void OnLateUpdate() override;
  void Fields(FieldVisitor& v) override {
    v("halfExtents", halfExtents);
    v("fallLimit", fallLimit);
    v("groundHeight", groundHeight);
    v("restSpeed", restSpeed);
    v("inset", inset);
  }

  // Where a character at `position` belongs: clamped into the rectangle around `centre`, lifted to
  // the ground when below the fall limit; `position` itself when it is where it may be.
  [[nodiscard]] glm::vec3 Confine(const glm::vec3& position, const glm::vec3& centre) const;
  // Whether (x, z) lies inside the rectangle around `centre`.
  [[nodiscard]] bool Inside(const glm::vec3& position, const glm::vec3& centre) const;

 private:
  // Puts a loose body back at rest on the ground at (x, z) of `at`, or at `groundHeight` where no
  // ground is found below it.
  static void PutBack(Transform& t, physics::Rigidbody& body, glm::vec3 at, float groundHeight);
};

}  // namespace bf::game
