/*
 * Keeps a clip's events in time order and samples its tracks into a pose, with the time held
 * between 0 and the clip's length.
 */
#include "bf/animation/clip.h"

#include <algorithm>

namespace bf::anim {

Clip::Clip(std::string name, float length, bool loop, std::vector<PartTrack> tracks,
           std::vector<AnimationEvent> events)
    : name_(std::move(name)),
      length_(length),
      loop_(loop),
      tracks_(std::move(tracks)),
      events_(std::move(events)) {
  // Stable, so events with the same time keep their authored order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void Clip::Sample(float time, Pose& out) const {
  const float clamped = std::clamp(time, 0.0f, length_);
  for (const PartTrack& track : tracks_) {
    if (PartPose* part = out.Find(track.path)) track.SampleInto(clamped, *part);
  }
}

}  // namespace bf::anim
