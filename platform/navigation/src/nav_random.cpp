#include "bf/navigation/nav_random.h"

namespace bf::nav {

uint32_t NavRandom::NextBits() {
  // A Weyl sequence through the murmur3 finaliser: every seed, zero included, gives a full-period stream.
  state_ += 0x9E3779B9u;
  uint32_t z = state_;
  z ^= z >> 16;
  z *= 0x85EBCA6Bu;
  z ^= z >> 13;
  z *= 0xC2B2AE35u;
  z ^= z >> 16;
  return z;
}

float NavRandom::NextFloat() {
  // 24 bits fill a float's mantissa exactly, so the result is never rounded up to 1.
  return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace bf::nav
