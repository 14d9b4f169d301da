/*
 * Translates between layer names, numbers and bit masks through the project's layer table.
 */
#include "bf/physics/scene/layer_mask.h"

#include "bf/core/layers.h"
#include "bf/physics/layer_matrix.h"

namespace bf::physics {

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  std::uint32_t mask = 0;
  // A negative number marks an unknown name and is skipped. Naming a layer twice changes nothing,
  // as its bit is ORed in again, and an empty list gives 0.
  for (std::string_view name : layerNames)
    if (const int layer = bf::LayerByName(name); layer >= 0) mask |= LayerBit(layer);
  return mask;
}

std::uint32_t LayerMask::GetMask(std::span<const std::string> layerNames) {
  std::uint32_t mask = 0;
  for (const std::string& name : layerNames)
    if (const int layer = bf::LayerByName(name); layer >= 0) mask |= LayerBit(layer);
  return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
  return bf::LayerByName(layerName);
}

std::string_view LayerMask::LayerToName(int layer) {
  return bf::LayerName(layer);
}

}  // namespace bf::physics
