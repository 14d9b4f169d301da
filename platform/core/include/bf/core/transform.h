#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World space is left-handed: +X right, +Y up, +Z forward. Euler angles are degrees, applied
// Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace bf {

class GameObject;

// Euler angles (degrees) <-> quaternion with the engine's Z-X-Y order.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose (relative to the parent).
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    Touch();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }
  glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& e) {
    localRotation_ = EulerToQuat(e);
    Touch();
  }

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const glm::vec3& e) { SetRotation(EulerToQuat(e)); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
  }

  // Moves by `delta` in world space, or in local axes when `selfSpace`.
  void Translate(const glm::vec3& delta, bool selfSpace = false);
  // Rotates by Euler degrees about the local axes (selfSpace) or the world axes.
  void Rotate(const glm::vec3& eulerDegrees, bool selfSpace = true);
  // Turns so that forward points at `target` (world), keeping `worldUp` up.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Hierarchy. Re-parenting keeps the world pose when `worldPositionStays`, else the local one.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  // A descendant by path of names separated by '/', e.g. "BG/btn_Next"; inactive ones included.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform& other) const;

  // Change stamps, for whoever keeps a copy of a world pose (the physics bodies): every change of any
  // transform's local pose or parent takes a new, larger stamp. A world pose is unchanged since a moment
  // when its worldChangeStamp() is not above latestChangeStamp() read at that moment.
  static std::uint64_t latestChangeStamp() { return latestStamp_; }
  // Grows with every change of any transform's parent (which may change what is active in the hierarchy).
  static std::uint64_t hierarchyStamp() { return hierarchyStamp_; }
  std::uint64_t worldChangeStamp() const;

 private:
  friend class World;
  void DetachFromParent();
  void Touch() { changeStamp_ = ++latestStamp_; }

  inline static std::uint64_t latestStamp_ = 0;
  inline static std::uint64_t hierarchyStamp_ = 0;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  std::uint64_t changeStamp_ = 0;
};

}  // namespace bf
