#pragma once
// Everything one clip does to one part: up to three keyed channels.
#include <string>

#include "bf/animation/keyframe_track.h"
#include "bf/animation/part_pose.h"

namespace bf::anim {

struct PartTrack {
  std::string path;  // part path below the animated object, "Body/ArmL"
  KeyframeTrack<glm::vec3> position;
  KeyframeTrack<glm::quat> rotation;
  KeyframeTrack<glm::vec3> scale;

  // Writes the channels this track has into `out` at `time` seconds, leaving the others untouched.
  void SampleInto(float time, PartPose& out) const;
};

}  // namespace bf::anim
