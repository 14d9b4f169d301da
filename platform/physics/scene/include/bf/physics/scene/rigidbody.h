#pragma once
// Makes its object's collider a simulated body: gravity, collisions, forces. The body uses the first
// enabled solid (non-trigger) collider on the same object; the PhysicsSystem writes the body's pose back
// to the transform after each step. A kinematic body follows its transform instead and pushes others.
#include <glm/vec3.hpp>
#include <optional>

#include "bf/core/component.h"

namespace bf::physics {

// How AddForce's vector is read: a force (N) or an acceleration (m/s^2) over the next physics step, an
// impulse (N*s) or a velocity change (m/s) at once.
enum class ForceMode { kForce, kAcceleration, kImpulse, kVelocityChange };

class PhysicsSystem;

class Rigidbody : public Component {
 public:
  float mass = 1.0f;          // kilograms
  float drag = 0.0f;          // linear drag, 1/s: about that fraction of the speed is lost per second
  float angularDrag = 0.05f;  // the same for spin
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform; may be switched at any time

  // Adds to the body's motion at the next physics step (see ForceMode). Ignored by kinematic bodies.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::kForce);
  // World velocity in m/s (zero when the body does not exist yet).
  [[nodiscard]] glm::vec3 velocity() const;
  // Sets the world velocity (m/s) before the next physics step.
  void SetVelocity(glm::vec3 velocity);
  // Spin in rad/s about the world axes.
  [[nodiscard]] glm::vec3 angularVelocity() const;

  void Fields(FieldVisitor& v) override;

 private:
  friend class PhysicsSystem;
  glm::vec3 pendingImpulse_{0.0f};
  std::optional<glm::vec3> pendingVelocity_;
};

}  // namespace bf::physics
