#pragma once
// The project's named layers: an object's layer number (0..31) is also its physics layer. Scene files
// may give a layer by one of these names; numbers without a name are valid too.
#include <array>
#include <string_view>

namespace bf {

inline constexpr std::array<std::string_view, 12> kLayerNames = {
    "Default", "TransparentFX", "IgnoreRaycast", "Ground",  "Water", "UI",
    "Player",  "Enemy",         "Friend",        "Trigger", "Prop",  "Minimap"};

// The layer number of a layer name, or -1 when no layer has that name.
constexpr int LayerByName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(kLayerNames.size()); ++i)
    if (kLayerNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

// The name of a layer, or an empty view for a layer without a name.
constexpr std::string_view LayerName(int layer) {
  return layer >= 0 && layer < static_cast<int>(kLayerNames.size()) ? kLayerNames[static_cast<size_t>(layer)]
                                                                    : std::string_view{};
}

}  // namespace bf
