/*
 * Converts between HumanBone values and their text names through one shared table.
 */
#include "bf/animation/human_bone.h"

#include <array>

namespace bf::anim {
namespace {

// Indexed by the enum's numeric value, so the order here must match the order of HumanBone.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot",
};

}  // namespace

std::string_view ToString(HumanBone bone) {
  return kNames[static_cast<std::size_t>(bone)];
}

// Matching is exact and case-sensitive: "hips" gives nullopt.
std::optional<HumanBone> HumanBoneFromString(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<HumanBone>(i);
  }
  return std::nullopt;
}

}  // namespace bf::anim
