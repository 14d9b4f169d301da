#pragma once
// A tiny seeded random source for navigation queries. It is separate from the game's global random
// service so that the navigation layer stands alone and a caller can replay one query exactly.
#include <cstdint>

namespace bf::nav {

class NavRandom {
 public:
  // A source whose sequence depends only on `seed`, identical on every platform.
  explicit NavRandom(uint32_t seed) : state_(seed) {}

  // The next 32 random bits.
  uint32_t NextBits();
  // Uniform float in [0, 1).
  float NextFloat();

 private:
  uint32_t state_;
};

}  // namespace bf::nav
