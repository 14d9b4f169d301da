#include "bf/core/random.h"

namespace bf {

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Our own reduction rather than std::uniform_int_distribution, whose output is not specified
  // across standard libraries: the same seed must replay the same run everywhere.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x;
  do {
    x = engine_();
  } while (x >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}

float Random::Value() {
  return static_cast<float>(static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace bf
