/*
 * Keeps part poses parallel to a sorted list of unique paths, so that a path is found by binary
 * search.
 */
#include "bf/animation/pose.h"

#include <algorithm>

namespace bf::anim {

Pose::Pose(std::vector<std::string> paths) : paths_(std::move(paths)) {
  // Sorting must come first, as unique drops only adjacent duplicates; parts_ is sized last to
  // match the paths left.
  std::sort(paths_.begin(), paths_.end());
  paths_.erase(std::unique(paths_.begin(), paths_.end()), paths_.end());
  parts_.resize(paths_.size());
}

std::optional<std::size_t> Pose::IndexOf(std::string_view path) const {
  auto found = std::lower_bound(paths_.begin(), paths_.end(), path,
                                [](const std::string& a, std::string_view b) { return a < b; });
  if (found == paths_.end() || *found != path) return std::nullopt;
  return static_cast<std::size_t>(found - paths_.begin());
}

const PartPose* Pose::Find(std::string_view path) const {
  auto index = IndexOf(path);
  return index ? &parts_[*index] : nullptr;
}

PartPose* Pose::Find(std::string_view path) {
  auto index = IndexOf(path);
  return index ? &parts_[*index] : nullptr;
}

// Only the marks go; old values stay but no longer count as animated.
void Pose::ClearChannels() {
  for (PartPose& part : parts_) part.channels = 0;
}

}  // namespace bf::anim
