#pragma once
// Channel-wise mixing of poses that share one set of part paths (all poses of one animator do).
#include "bf/animation/pose.h"

namespace bf::anim {

// out = a faded towards b by `weight` (0 gives a, 1 gives b). A channel only one side animates is mixed with
// `rest` when rest has it, else taken from that side as it is.
void BlendPoses(const Pose& a, const Pose& b, float weight, const Pose& rest, Pose& out);

// Mixes `layer` over `base` by `weight`, only on the channels `layer` animates.
void OverlayPose(Pose& base, const Pose& layer, float weight, const Pose& rest);

}  // namespace bf::anim
