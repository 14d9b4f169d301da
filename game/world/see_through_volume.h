#pragma once
// Scenery the follow camera looks through: a vertical capsule from `base` (local metres) up
// `height` metres with `radius`, the room a tree, a bush or a hut's roof takes up. While it lies
// across a line of sight from the camera to the hero (or the foe he fights) the camera fades the
// whole object. Unless `stopsCamera`, the camera also never pulls in for the object's collider:
// a tree's trunk is looked past, not a reason to jump in behind the hero's head.
#include "bf/core/component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace bf::game {

class SeeThroughVolume : public Component {
 public:
  glm::vec3 base{0.f};
  float height = 4.f;
  float radius = 1.5f;
  bool stopsCamera = false;  // a hut's walls still pull the camera in; its roof above them fades

  void Fields(FieldVisitor& v) override {
    v("base", base);
    v("height", height);
    v("radius", radius);
    v("stopsCamera", stopsCamera);
  }

  // True when the segment from `from` to `to` (world metres) passes through the volume, or within
  // `margin` metres of it.
  [[nodiscard]] bool Crosses(const glm::vec3& from, const glm::vec3& to, float margin = 0.f) const;

 private:
  // The capsule in world space, as of the transform's change stamp `placedStamp_`.
  mutable bool placed_ = false;
  mutable std::uint64_t placedStamp_ = 0;
  mutable glm::vec3 bottom_{0.f}, top_{0.f};
  mutable glm::vec3 boxMin_{0.f}, boxMax_{0.f};  // the capsule's bounding box
  mutable float worldRadius_ = 0.f;
};

// Metres between the segments a0-a1 and b0-b1 at their closest.
[[nodiscard]] float SegmentDistance(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0,
                                    const glm::vec3& b1);

}  // namespace bf::game
