#include "bf/navigation/nav_agent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "bf/navigation/nav_mesh.h"

namespace bf::nav {
namespace {

// Closer than this to the stopping point counts as there; below float noise over a 200 m level.
constexpr float kArrivalSlack = 1e-3f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

float YawDegreesOf(const glm::vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

glm::quat YawRotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), kUp);
}

// `degrees` brought into [-180, 180).
float WrapDegrees(float degrees) {
  const float wrapped = std::fmod(degrees + 180.0f, 360.0f);
  return (wrapped < 0.0f ? wrapped + 360.0f : wrapped) - 180.0f;
}

}  // namespace

bool NavAgent::SetDestination(const NavMesh& mesh, const glm::vec3& target) {
  std::vector<glm::vec3> path = mesh.FindPath(position_, target);
  if (path.empty()) {
    corners_.clear();
    remainingDistance_ = 0.0f;
    return false;
  }
  destination_ = path.back();
  corners_ = std::move(path);
  // The first corner is where we already stand, snapped onto the mesh.
  nextCorner_ = std::min<size_t>(1, corners_.size() - 1);
  remainingDistance_ = DistanceLeft();
  return true;
}

void NavAgent::ResetPath() {
  corners_.clear();
  nextCorner_ = 0;
  remainingDistance_ = 0.0f;
}

void NavAgent::Warp(const glm::vec3& position) {
  ResetPath();
  position_ = position;
  velocity_ = glm::vec3(0.0f);
  currentSpeed_ = 0.0f;
}

void NavAgent::SetRotation(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  rotation_ = YawRotation(YawDegreesOf(forward));
}

std::vector<glm::vec3> NavAgent::remainingCorners() const {
  if (corners_.empty()) return {};
  return {corners_.begin() + static_cast<std::ptrdiff_t>(nextCorner_), corners_.end()};
}

float NavAgent::DistanceLeft() const {
  if (corners_.empty()) return 0.0f;
  float total = glm::distance(position_, corners_[nextCorner_]);
  for (size_t i = nextCorner_ + 1; i < corners_.size(); ++i)
    total += glm::distance(corners_[i - 1], corners_[i]);
  return total;
}

void NavAgent::Update(const NavMesh& mesh, float dt) {
  if (!(dt > 0.0f)) return;
  const glm::vec3 before = position_;

  float targetSpeed = 0.0f;
  if (hasPath() && !isStopped) {
    targetSpeed = speed;
    // The fastest speed from which, after this step, braking at `acceleration` still stops at the stopping
    // point: v = sqrt(2 a (d - v dt)). Solving for the step's end rather than its start keeps the last
    // steps slow instead of halting abruptly from walking pace.
    if (autoBraking && acceleration > 0.0f) {
      const float toStop = std::max(0.0f, DistanceLeft() - stoppingDistance);
      const float brake = acceleration * dt;
      targetSpeed = std::min(targetSpeed, std::sqrt(brake * brake + 2.0f * acceleration * toStop) - brake);
    }
  }
  const float maxChange = acceleration > 0.0f ? acceleration * dt : INFINITY;
  currentSpeed_ = currentSpeed_ < targetSpeed ? std::min(targetSpeed, currentSpeed_ + maxChange)
                                              : std::max(targetSpeed, currentSpeed_ - maxChange);

  if (hasPath()) {
    // Never past the stopping point, so a fast agent without braking halts there instead of overshooting.
    const float step = std::min(currentSpeed_ * dt, std::max(0.0f, DistanceLeft() - stoppingDistance));
    Advance(mesh, step);
    const float left = DistanceLeft();
    if (left <= stoppingDistance + kArrivalSlack) {
      ResetPath();
      remainingDistance_ = left;
      currentSpeed_ = 0.0f;
    } else {
      remainingDistance_ = left;
    }
  } else if (currentSpeed_ > 0.0f) {
    // Coasting to a halt after the path was dropped: keep the last heading, stay on the mesh.
    const glm::vec3 heading = glm::length(velocity_) > 0.0f ? glm::normalize(velocity_) : glm::vec3(0.0f);
    const glm::vec3 wanted = position_ + heading * (currentSpeed_ * dt);
    position_ = mesh.MoveAlongSurface(position_, wanted).value_or(wanted);
  }

  velocity_ = (position_ - before) / dt;
  const glm::vec3 moved(position_.x - before.x, 0.0f, position_.z - before.z);
  if (glm::length(moved) > 1e-6f) TurnToward(moved, dt);
}

void NavAgent::Advance(const NavMesh& mesh, float step) {
  glm::vec3 target = position_;
  float left = step;
  while (left > 0.0f && nextCorner_ < corners_.size()) {
    const glm::vec3& corner = corners_[nextCorner_];
    const float toCorner = glm::distance(target, corner);
    if (toCorner <= left) {
      target = corner;
      left -= toCorner;
      // Stay on the final corner: it is the destination the remaining distance is measured to.
      if (nextCorner_ + 1 == corners_.size()) break;
      ++nextCorner_;
    } else {
      target += (corner - target) * (left / toCorner);
      left = 0.0f;
    }
  }
  // Corners are on the mesh, so this only settles the height, or slides along a border the step clipped.
  position_ = mesh.MoveAlongSurface(position_, target).value_or(target);
}

void NavAgent::TurnToward(const glm::vec3& direction, float dt) {
  const float current = YawDegreesOf(rotation_ * glm::vec3(0.0f, 0.0f, 1.0f));
  const float wanted = WrapDegrees(YawDegreesOf(direction) - current);
  const float maxTurn = std::max(0.0f, angularSpeed) * dt;
  rotation_ = YawRotation(current + std::clamp(wanted, -maxTurn, maxTurn));
}

}  // namespace bf::nav
