#pragma once
// Steers one walker along paths on a NavMesh. A plain value: the caller owns it, picks its destination
// and advances it with a fixed time step; the same inputs give the same motion. The mesh is passed into
// each call and never kept, so an agent outlives meshes and can move between them.
#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace bf::nav {

class NavMesh;

class NavAgent {
 public:
  float speed = 3.5f;             // top speed along the path (m/s)
  float angularSpeed = 120.0f;    // fastest turn of the facing (deg/s); 0 never turns
  float acceleration = 8.0f;      // how fast speed builds up and drops off (m/s^2); <= 0 means at once
  float stoppingDistance = 0.0f;  // arrival counts this close to the destination (m, along the path)
  bool autoBraking = true;  // slow down ahead of the destination so as to stop there rather than at speed
  bool isStopped = false;   // while set the agent brakes and holds still, keeping its path

  // Plans a path from the current position to `target`; false (and no path) when it is unreachable.
  bool SetDestination(const NavMesh& mesh, const glm::vec3& target);
  // Advances `dt` seconds: accelerates or brakes, follows the path corners on the surface and turns the
  // facing toward the motion at no more than angularSpeed.
  void Update(const NavMesh& mesh, float dt);
  // Drops the path; the agent then brakes to a halt.
  void ResetPath();
  // Teleports to `position`, dropping the path and the speed; the next move settles it onto the surface.
  void Warp(const glm::vec3& position);

  const glm::vec3& position() const { return position_; }
  // Facing; a rotation about +Y only. Forward is rotation() * (0, 0, 1).
  const glm::quat& rotation() const { return rotation_; }
  // Facing set directly (e.g. at spawn); any pitch or roll is dropped.
  void SetRotation(const glm::quat& rotation);
  // Motion of the last Update (m/s).
  const glm::vec3& velocity() const { return velocity_; }
  // Distance left along the path (m); after arrival what was left on stopping (at most stoppingDistance),
  // 0 after ResetPath or a failed SetDestination.
  float remainingDistance() const { return remainingDistance_; }
  const glm::vec3& destination() const { return destination_; }
  bool hasPath() const { return !corners_.empty(); }
  // Paths are planned at once in SetDestination, so one is never pending.
  bool pathPending() const { return false; }
  // The corners still ahead, the last one being the destination.
  std::vector<glm::vec3> remainingCorners() const;

 private:
  float DistanceLeft() const;
  void Advance(const NavMesh& mesh, float step);
  void TurnToward(const glm::vec3& direction, float dt);

  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity_{0.0f};
  glm::vec3 destination_{0.0f};
  float currentSpeed_ = 0.0f;
  float remainingDistance_ = 0.0f;
  std::vector<glm::vec3> corners_;  // corners_[nextCorner_] is the one being walked to
  size_t nextCorner_ = 0;
};

}  // namespace bf::nav
