#pragma once
// Which part path plays which humanoid bone in one character's rig.
#include <array>
#include <string>
#include <string_view>

#include "bf/animation/human_bone.h"

namespace bf::anim {

class Rig {
 public:
  void SetBone(HumanBone bone, std::string path);
  // The part path of `bone` ("Body/ArmR/HandR"), or empty when the rig does not declare it. Valid while
  // the rig lives.
  std::string_view GetBoneTransformPath(HumanBone bone) const;
  bool Has(HumanBone bone) const { return !GetBoneTransformPath(bone).empty(); }

 private:
  std::array<std::string, kHumanBoneCount> paths_;
};

}  // namespace bf::anim
