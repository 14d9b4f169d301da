/*
 * Samples one part's tracks into a part pose; a channel whose track is empty keeps its previous
 * value and mark.
 */
#include "bf/animation/part_track.h"

namespace bf::anim {

void PartTrack::SampleInto(float time, PartPose& out) const {
  if (!position.empty()) {
    out.position = position.Sample(time);
    out.Mark(Channel::Position);
  }
  if (!rotation.empty()) {
    out.rotation = rotation.Sample(time);
    out.Mark(Channel::Rotation);
  }
  if (!scale.empty()) {
    out.scale = scale.Sample(time);
    out.Mark(Channel::Scale);
  }
}

}  // namespace bf::anim
