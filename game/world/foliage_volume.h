#pragma once
// The room a tree or bush takes up in the air, for the follow camera: a vertical capsule from
// `base` (local metres) up `height` metres with `radius`. While it lies across a line of sight
// from the camera to the hero (or the foe he fights) the camera fades the whole plant, and the
// camera never pulls in for the plant's trunk: foliage is looked through, not walked round.
#include "bf/core/component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace bf::game {

class FoliageVolume : public Component {
 public:
  glm::vec3 base{0.f};
  float height = 4.f;
  float radius = 1.5f;

  void Fields(FieldVisitor& v) override {
    v("base", base);
    v("height", height);
    v("radius", radius);
  }

  // True when the segment from `from` to `to` (world metres) passes through the volume.
  [[nodiscard]] bool Crosses(const glm::vec3& from, const glm::vec3& to) const;

 private:
  // The capsule in world space, as of the transform's change stamp `placedStamp_`.
  mutable bool placed_ = false;
  mutable std::uint64_t placedStamp_ = 0;
  mutable glm::vec3 bottom_{0.f}, top_{0.f};
  mutable float worldRadius_ = 0.f;
};

// Metres between the segments a0-a1 and b0-b1 at their closest.
[[nodiscard]] float SegmentDistance(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0,
                                    const glm::vec3& b1);

}  // namespace bf::game
