#pragma once
// The one random-number service of the engine. Seeded once (tests, --seed); every random draw in the
// simulation goes through it so that a run with the same seed replays exactly.
#include <cstdint>
#include <random>

namespace bf {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float Value();
  static uint64_t Seed() { return seed_; }

  // A stream of numbers of its own for one user (an animal, a caller), drawn with the service's
  // distributions: seeded from the service's seed and `salt`, so that it replays with the seed and
  // its draws do not shift those of others.
  class Stream {
   public:
    explicit Stream(uint64_t salt = 0) : engine_(seed_ ^ salt) {}
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value();

   private:
    std::mt19937_64 engine_;
  };
  // A number that changes with every draw and depends only on the seed and the draws so far (the
  // next output of a copy of the generator): for state hashes that compare runs.
  static uint64_t StateFingerprint() {
    std::mt19937_64 copy = engine_;
    return copy();
  }

 private:
  static inline std::mt19937_64 engine_{0x5eedULL};
  static inline uint64_t seed_ = 0x5eedULL;
};

}  // namespace bf
