/*
 * Keeps one path per bone, indexed by enum value; returned views point into that storage, which
 * SetBone overwrites.
 */
#include "bf/animation/rig.h"

namespace bf::anim {

void Rig::SetBone(HumanBone bone, std::string path) {
  paths_[static_cast<std::size_t>(bone)] = std::move(path);
}

std::string_view Rig::GetBoneTransformPath(HumanBone bone) const {
  return paths_[static_cast<std::size_t>(bone)];
}

}  // namespace bf::anim
