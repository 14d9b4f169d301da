#pragma once
// Local transforms of every part an animator can move, keyed by part path ("Body/ArmL"). The set of paths is
// fixed when the pose is made, so sampling each frame never allocates.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bf/animation/part_pose.h"

namespace bf::anim {

class Pose {
 public:
  Pose() = default;
  // paths need not be sorted or unique.
  explicit Pose(std::vector<std::string> paths);

  std::size_t size() const { return paths_.size(); }
  // Sorted part paths; index i matches part(i).
  const std::vector<std::string>& paths() const { return paths_; }
  const PartPose& part(std::size_t index) const { return parts_[index]; }
  PartPose& part(std::size_t index) { return parts_[index]; }

  // The part at `path`, or nullptr when no clip of this pose's owner animates it. Valid until the pose dies.
  const PartPose* Find(std::string_view path) const;
  PartPose* Find(std::string_view path);
  std::optional<std::size_t> IndexOf(std::string_view path) const;

  // Marks every channel of every part as not animated.
  void ClearChannels();

 private:
  std::vector<std::string> paths_;
  std::vector<PartPose> parts_;
};

}  // namespace bf::anim
