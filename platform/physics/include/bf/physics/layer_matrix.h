#pragma once

#include <array>
#include <cstdint>

namespace bf::physics {

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

/// The bit of `layer` in a layer mask; layer must be 0..31.
[[nodiscard]] constexpr std::uint32_t LayerBit(int layer) {
  return 1u << static_cast<unsigned>(layer);
}

/// Which pairs of layers collide: a symmetric 32x32 boolean matrix, everything colliding by default.
class LayerMatrix {
 public:
  LayerMatrix();

  /// Makes layers a and b collide or not (both ways). Throws std::invalid_argument if a layer is not 0..31.
  void Set(int a, int b, bool collide);

  /// Whether bodies on layers a and b collide; false for a layer outside 0..31.
  [[nodiscard]] bool Collides(int a, int b) const;

  /// The set of layers that collide with `layer`, one bit per layer; 0 for a layer outside 0..31.
  [[nodiscard]] std::uint32_t MaskOf(int layer) const;

  /// Whether `layer` is a valid layer number (0..31).
  [[nodiscard]] static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

 private:
  std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace bf::physics
