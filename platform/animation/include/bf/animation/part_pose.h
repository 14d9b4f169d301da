#pragma once
// The local transform one clip (or a blend of clips) gives one rig part. Channels a clip does not animate
// are absent, so the scene layer leaves those parts of the child's transform alone.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace bf::anim {

enum class Channel : std::uint8_t { Position = 1, Rotation = 2, Scale = 4 };

struct PartPose {
  glm::vec3 position{0.0f};                    // metres, in the parent's space
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // relative to the parent
  glm::vec3 scale{1.0f};
  std::uint8_t channels = 0;  // which of the three are meaningful (bits of Channel)

  bool Has(Channel channel) const { return (channels & static_cast<std::uint8_t>(channel)) != 0; }
  void Mark(Channel channel) { channels |= static_cast<std::uint8_t>(channel); }
};

}  // namespace bf::anim
