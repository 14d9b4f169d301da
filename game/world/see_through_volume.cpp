#include "world/see_through_volume.h"

#include "bf/core/game_object.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vector_relational.hpp>

namespace bf::game {

float SegmentDistance(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0, const glm::vec3& b1) {
  // The closest points a0 + s*d1 and b0 + t*d2, with s and t kept on the segments.
  const glm::vec3 d1 = a1 - a0, d2 = b1 - b0, r = a0 - b0;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  constexpr float kTiny = 1e-8f;
  float s = 0.f, t = 0.f;
  if (a <= kTiny && e <= kTiny) return glm::length(r);
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  return glm::length((a0 + d1 * s) - (b0 + d2 * t));
}

bool SeeThroughVolume::Crosses(const glm::vec3& from, const glm::vec3& to, float margin) const {
  const Transform& t = gameObject().transform();
  // Plants stand still: their capsule in the world is worked out again only when they are moved.
  if (const std::uint64_t stamp = t.worldChangeStamp(); !placed_ || stamp != placedStamp_) {
    const glm::mat4 m = t.localToWorldMatrix();
    bottom_ = glm::vec3(m * glm::vec4(base, 1.f));
    top_ = glm::vec3(m * glm::vec4(base + glm::vec3(0.f, height, 0.f), 1.f));
    const glm::vec3 scale = t.lossyScale();
    worldRadius_ = radius * std::max(std::abs(scale.x), std::abs(scale.z));
    boxMin_ = glm::min(bottom_, top_) - glm::vec3(worldRadius_);
    boxMax_ = glm::max(bottom_, top_) + glm::vec3(worldRadius_);
    placedStamp_ = stamp;
    placed_ = true;
  }
  // Most objects are nowhere near the line: their boxes do not even overlap.
  const glm::vec3 lineMin = glm::min(from, to) - glm::vec3(margin),
                  lineMax = glm::max(from, to) + glm::vec3(margin);
  if (glm::any(glm::lessThan(lineMax, boxMin_)) || glm::any(glm::greaterThan(lineMin, boxMax_))) return false;
  return SegmentDistance(from, to, bottom_, top_) < worldRadius_ + margin;
}

}  // namespace bf::game
