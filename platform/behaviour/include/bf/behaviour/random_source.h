#pragma once
// A small seeded generator owned by each runner, so random composites replay exactly for the same seed and
// NPCs do not disturb each other's sequences.
#include <cstdint>

namespace bf::bt {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0x5eedULL) { Seed(seed); }
  void Seed(std::uint64_t seed) { state_ = seed; }
  // The next 64 uniformly distributed bits.
  std::uint64_t Next();
  // Uniform integer in [0, bound); 0 when bound <= 0.
  int Below(int bound);
  // Uniform float in [0, 1).
  float Unit();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace bf::bt
