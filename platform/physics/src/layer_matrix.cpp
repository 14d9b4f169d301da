/*
 * Keeps a symmetric table of which layers collide, one bit mask per layer, with every pair enabled
 * at the start. `Set` throws on a layer out of range, while the lookups answer it with false or an
 * empty mask.
 */
#include "bf/physics/layer_matrix.h"

#include <fmt/format.h>
#include <stdexcept>

namespace bf::physics {

LayerMatrix::LayerMatrix() {
  rows_.fill(kAllLayers);
}

void LayerMatrix::Set(int a, int b, bool collide) {
  if (!IsValidLayer(a) || !IsValidLayer(b)) {
    throw std::invalid_argument(
        fmt::format("layer collision ({}, {}): layers must be 0..{}", a, b, kLayerCount - 1));
  }
  // Both rows change together, so `Collides(a, b)` equals `Collides(b, a)`. Clearing (1, 3) drops
  // bit 3 from row 1 and bit 1 from row 3.
  if (collide) {
    rows_[a] |= LayerBit(b);
    rows_[b] |= LayerBit(a);
  } else {
    rows_[a] &= ~LayerBit(b);
    rows_[b] &= ~LayerBit(a);
  }
}

bool LayerMatrix::Collides(int a, int b) const {
  return IsValidLayer(a) && IsValidLayer(b) && (rows_[a] & LayerBit(b)) != 0;
}

std::uint32_t LayerMatrix::MaskOf(int layer) const {
  return IsValidLayer(layer) ? rows_[layer] : 0u;
}

}  // namespace bf::physics
