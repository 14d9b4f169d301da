#pragma once
// Walks its object along paths on the current NavMeshSurface. Each frame (in scaled time) it accelerates,
// brakes, follows the path's corners on the surface and turns toward its motion, moving the object's
// transform. An object that also has a CharacterController is moved through it, so that the walker
// collides with bodies and other characters; when a collision holds it back, it plans again from where it
// stands.
#include <glm/vec3.hpp>

#include "bf/core/component.h"
#include "bf/navigation/nav_agent.h"

namespace bf::navigation {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;             // top speed (m/s)
  float angularSpeed = 120.0f;    // fastest turn (deg/s)
  float acceleration = 8.0f;      // m/s^2
  float stoppingDistance = 0.0f;  // arrival counts this close to the destination (m)
  bool autoBraking = true;        // slow down so as to stop at the destination
  bool isStopped = false;         // brake and hold, keeping the path
  bool updateRotation = true;     // turn the transform with the walker's facing

  // Plans a path from where the object stands to `target` (world metres); false when there is no surface
  // or the target cannot be reached (then there is no path).
  bool SetDestination(glm::vec3 target);
  [[nodiscard]] glm::vec3 destination() const { return agent_.destination(); }
  // Metres left along the path; after arrival what was left on stopping.
  [[nodiscard]] float remainingDistance() const { return agent_.remainingDistance(); }
  [[nodiscard]] bool hasPath() const { return agent_.hasPath(); }
  // Paths are planned at once, so one is never pending.
  [[nodiscard]] bool pathPending() const { return false; }
  // The walker's motion in the last frame (m/s).
  [[nodiscard]] glm::vec3 velocity() const { return agent_.velocity(); }
  // Teleports the object onto the surface at `position`, dropping the path; false when no surface point is
  // near (within twice the agent height).
  bool Warp(glm::vec3 position);
  // Drops the path; the walker brakes to a halt.
  void ResetPath() { agent_.ResetPath(); }

  void OnUpdate() override;
  void Fields(FieldVisitor& v) override;

 private:
  const nav::NavMesh* Mesh();
  // Puts the walker where the transform is (at first use, and when something else moved the object).
  bool FollowTransform(const nav::NavMesh& mesh);
  void CopySettings();

  nav::NavAgent agent_;
  bool placed_ = false;
  bool reportedOffMesh_ = false;
  glm::vec3 lastWritten_{0.0f};
  // Where the body stands relative to the walker (horizontal m) when the walker was last put on it: a body
  // off the surface's edge is not pulled back every frame, only when a collision holds it further back.
  glm::vec3 bodyOffset_{0.0f};
};

}  // namespace bf::navigation
