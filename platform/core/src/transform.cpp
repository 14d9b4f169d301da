/*
 * Stores position, rotation and scale relative to the parent and computes world values on demand
 * by walking up the parent chain. World setters convert their argument into the parent's space
 * before storing it. Parent and child links are plain pointers kept in step by SetParent and
 * DetachFromParent, and the refusal of cycles there is what lets the upward walks end.
 */
#include "bf/core/transform.h"

#include "bf/core/game_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace bf {

// The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
glm::quat EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; extract with the matching Y-X-Z decomposition.
  float x, y, z;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  // Brings each angle into 0 to 360, so -90 becomes 270; values just under a full turn, such as
  // 359.9996, snap to 0 to hide rounding noise.
  for (int i = 0; i < 3; ++i) {
    deg[i] = std::fmod(deg[i], 360.f);
    if (deg[i] < 0.f) deg[i] += 360.f;
    if (deg[i] > 359.9995f) deg[i] = 0.f;
  }
  return deg;
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so it can't express the skew that a rotated child
// gets from an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

void Transform::SetRotation(const glm::quat& world) {
  localRotation_ =
      parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
  Touch();
}

// Takes the largest stamp from here to the root, so a newer stamp on an ancestor shows in its
// descendants without writing to them.
std::uint64_t Transform::worldChangeStamp() const {
  std::uint64_t latest = changeStamp_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) latest = std::max(latest, t->changeStamp_);
  return latest;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

void Transform::Translate(const glm::vec3& delta, bool selfSpace) {
  // In self space the delta is rotated but not scaled, so lengths stay in world units.
  SetPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool selfSpace) {
  const glm::quat q = EulerToQuat(eulerDegrees);
  if (selfSpace) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left to turn about the world's.
    localRotation_ = glm::normalize(localRotation_ * q);
    Touch();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // Left-handed basis: right = up x forward.
  const glm::vec3 right = glm::normalize(glm::cross(up, dir));
  const glm::vec3 realUp = glm::cross(dir, right);
  // The columns are where local X, Y and Z end up, so +Z faces the target.
  glm::mat3 basis(right, realUp, dir);
  SetRotation(glm::quat_cast(basis));
}

// Leaves the local values alone, so the world pose can change unless the caller restores it, as
// SetParent does on request.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Touch();
  ++hierarchyStamp_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
  // The world pose must be read before detaching, because it depends on the old parent.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  Touch();
  ++hierarchyStamp_;
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // A world scale of 6 under a parent of scale 2 becomes a local 3; where the parent's scale is
    // 0 the world value is stored as is, to avoid dividing by zero.
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z);
    Touch();
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

// Follows names separated by slashes, one child level at a time. Empty parts and "." are skipped,
// so "a//b" equals "a/b" and an empty path returns this transform. Only the first matching child
// is entered: with two children named "a", the second is not tried if "b" is missing under the
// first.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == part && !c->gameObject().pendingRemoval()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace bf
