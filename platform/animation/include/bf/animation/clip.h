#pragma once
// One keyframed motion of a rig ("Walk"): tracks per part and events on its timeline. Immutable once loaded.
#include <string>
#include <vector>

#include "bf/animation/animation_event.h"
#include "bf/animation/part_track.h"
#include "bf/animation/pose.h"

namespace bf::anim {

class Clip {
 public:
  Clip() = default;
  // length in seconds (> 0); events are sorted by time here.
  Clip(std::string name, float length, bool loop, std::vector<PartTrack> tracks,
       std::vector<AnimationEvent> events);

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds
  bool loop() const { return loop_; }
  const std::vector<PartTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time

  // Writes the pose at `time` seconds (clamped to [0, length]) into the parts of `out` this clip animates;
  // parts of `out` it does not know and tracks whose path `out` lacks are skipped.
  void Sample(float time, Pose& out) const;

 private:
  std::string name_;
  float length_ = 1.0f;
  bool loop_ = false;
  std::vector<PartTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace bf::anim
