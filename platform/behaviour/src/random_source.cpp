#include "bf/behaviour/random_source.h"

namespace bf::bt {

// splitmix64: tiny state, good enough for shuffling a handful of children, and identical on every platform
// (std::uniform_int_distribution is not).
std::uint64_t RandomSource::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int RandomSource::Below(int bound) {
  if (bound <= 0) return 0;
  return static_cast<int>(Next() % static_cast<std::uint64_t>(bound));
}

float RandomSource::Unit() {
  return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24);
}

}  // namespace bf::bt
