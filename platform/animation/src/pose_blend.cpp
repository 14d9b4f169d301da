/*
 * Mixes poses part by part and channel by channel, either fading between two poses or laying one
 * over a base. Parts are matched by index alone, so all poses passed in must have the same paths
 * in the same order.
 */
#include "pose_blend.h"

#include "bf/animation/keyframe_track.h"

namespace bf::anim {
namespace {

// If only b has the channel, the mix runs from rest to b; if rest lacks it too, both ends are b's
// value and weight has nothing to change.
template <class T>
void MixChannel(const PartPose& a, const PartPose& b, const PartPose& rest, Channel channel,
                T PartPose::*member, float weight, PartPose& out) {
  const bool inA = a.Has(channel);
  const bool inB = b.Has(channel);
  if (!inA && !inB) return;
  const T& from = inA ? a.*member : (rest.Has(channel) ? rest.*member : b.*member);
  const T& to = inB ? b.*member : (rest.Has(channel) ? rest.*member : a.*member);
  out.*member = Interpolate(from, to, weight);
  out.Mark(channel);
}

// Only channels the layer animates change; one the base lacks starts from rest (or the layer itself).
template <class T>
void OverlayChannel(const PartPose& over, const PartPose& rest, Channel channel, T PartPose::*member,
                    float weight, PartPose& under) {
  if (!over.Has(channel)) return;
  const T& from = under.Has(channel) ? under.*member : (rest.Has(channel) ? rest.*member : over.*member);
  under.*member = Interpolate(from, over.*member, weight);
  under.Mark(channel);
}

}  // namespace

void BlendPoses(const Pose& a, const Pose& b, float weight, const Pose& rest, Pose& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    PartPose& target = out.part(i);
    // Marks from an earlier blend must not survive. This also means out has to be a different pose
    // from a and b, whose marks are read below.
    target.channels = 0;
    MixChannel(a.part(i), b.part(i), rest.part(i), Channel::Position, &PartPose::position, weight, target);
    MixChannel(a.part(i), b.part(i), rest.part(i), Channel::Rotation, &PartPose::rotation, weight, target);
    MixChannel(a.part(i), b.part(i), rest.part(i), Channel::Scale, &PartPose::scale, weight, target);
  }
}

// Works in place, so repeated calls stack: each later layer is mixed over the result of the
// earlier ones.
void OverlayPose(Pose& base, const Pose& layer, float weight, const Pose& rest) {
  for (std::size_t i = 0; i < base.size(); ++i) {
    const PartPose& over = layer.part(i);
    PartPose& under = base.part(i);
    OverlayChannel(over, rest.part(i), Channel::Position, &PartPose::position, weight, under);
    OverlayChannel(over, rest.part(i), Channel::Rotation, &PartPose::rotation, weight, under);
    OverlayChannel(over, rest.part(i), Channel::Scale, &PartPose::scale, weight, under);
  }
}

}  // namespace bf::anim
