#include "bf/core/random.h"

namespace bf {
namespace {

// Our own reductions rather than std::uniform_int_distribution and its kin, whose output is not
// specified across standard libraries: the same seed must replay the same run everywhere.
int RangeOf(std::mt19937_64& engine, int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x;
  do {
    x = engine();
  } while (x >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}

float ValueOf(std::mt19937_64& engine) {
  return static_cast<float>(static_cast<double>(engine() >> 11) * (1.0 / 9007199254740991.0));
}

}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  return RangeOf(engine_, minInclusive, maxExclusive);
}

float Random::Value() {
  return ValueOf(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Stream::Range(int minInclusive, int maxExclusive) {
  return RangeOf(engine_, minInclusive, maxExclusive);
}

float Random::Stream::Value() {
  return ValueOf(engine_);
}

float Random::Stream::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace bf
