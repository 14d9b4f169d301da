#pragma once
// Layer masks by layer name, over the project's layer table (bf/core/layers.h).
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace bf::physics {

class LayerMask {
 public:
  // The mask (one bit per layer) of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
  static std::uint32_t GetMask(std::span<const std::string> layerNames);
  // The layer number of a name, or -1.
  static int NameToLayer(std::string_view layerName);
  // The name of a layer, or an empty view.
  static std::string_view LayerToName(int layer);
};

}  // namespace bf::physics
