#pragma once
// The humanoid parts gameplay code asks for by meaning (where is the right hand?) rather than by path.
#include <optional>
#include <string_view>

namespace bf::anim {

enum class HumanBone {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
};
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::RightFoot) + 1;

// "Hips", "LeftHand" ...: the spelling used in rig assets.
std::string_view ToString(HumanBone bone);
// The bone spelt `name` exactly, or nothing.
std::optional<HumanBone> HumanBoneFromString(std::string_view name);

}  // namespace bf::anim
