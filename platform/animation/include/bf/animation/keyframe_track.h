#pragma once
// A time-sorted list of keys for one channel of one part, sampled with linear interpolation
// (spherical for rotations) and held constant before the first and after the last key.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace bf::anim {

template <class T>
struct Keyframe {
  float time = 0;  // seconds from the clip's start
  T value{};
};

inline glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * t;
}

// Takes the short way round: q and -q are the same rotation, and authored keys may flip sign.
inline glm::quat Interpolate(const glm::quat& a, glm::quat b, float t) {
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

template <class T>
class KeyframeTrack {
 public:
  KeyframeTrack() = default;
  // keys must be sorted by time (the parser guarantees it).
  explicit KeyframeTrack(std::vector<Keyframe<T>> keys) : keys_(std::move(keys)) {}

  bool empty() const { return keys_.empty(); }
  const std::vector<Keyframe<T>>& keys() const { return keys_; }

  // Value at `time` seconds; must not be called on an empty track.
  T Sample(float time) const {
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe<T>& key) { return t < key.time; });
    if (after == keys_.begin()) return keys_.front().value;
    if (after == keys_.end()) return keys_.back().value;
    const Keyframe<T>& before = *(after - 1);
    const float span = after->time - before.time;
    const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    return Interpolate(before.value, after->value, t);
  }

 private:
  std::vector<Keyframe<T>> keys_;
};

}  // namespace bf::anim
