#pragma once
// The one random-number service of the engine. Seeded once (tests, --seed); every random draw in the
// simulation goes through it so that a run with the same seed replays exactly.
#include <algorithm>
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

// Draws from a component's own standard engine (a stream apart from the game's). The engines' outputs
// are fixed by the standard, but std::uniform_*_distribution's algorithms are left to each library
// (libstdc++ and libc++ give different numbers), so a run that must replay on every platform draws
// through these instead.

// True for an engine whose draws span all 64 bits (std::mt19937_64): those cannot be counted in 64 bits.
template <class Engine>
inline constexpr bool kFullWidthEngine = Engine::min() == 0 && Engine::max() == UINT64_MAX;

// Uniform in [0, 1), from one draw.
template <class Engine>
double UnitDraw(Engine& engine) {
  if constexpr (kFullWidthEngine<Engine>) {
    return static_cast<double>(engine() >> 11) * 0x1p-53;
  } else {
    const double span = static_cast<double>(Engine::max() - Engine::min()) + 1.0;
    const double unit = static_cast<double>(engine() - Engine::min()) / span;
    return unit < 1.0 ? unit : 0x1.fffffffffffffp-1;  // a span past 2^53 can round up to 1
  }
}

// Uniform float in [minInclusive, maxInclusive]; minInclusive when the range is empty.
template <class Engine>
float UniformFloat(Engine& engine, float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive)) return minInclusive;
  const double x = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * UnitDraw(engine);
  return std::min(static_cast<float>(x), maxInclusive);
}

// Uniform integer in [minInclusive, maxInclusive] by rejection (no modulo bias); minInclusive when
// the range is empty.
template <class Engine>
int UniformInt(Engine& engine, int minInclusive, int maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
  uint64_t x = 0;
  if constexpr (kFullWidthEngine<Engine>) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // a multiple of span
    do {
      x = engine();
    } while (x >= limit);
  } else {
    const uint64_t outputs = static_cast<uint64_t>(Engine::max() - Engine::min()) + 1;
    if (span > outputs) {
      // Wider than one draw (a 31-bit engine and a span past 2^31): two draws make 62 bits, and the
      // bias of reducing those is below 2^-29.
      x = static_cast<uint64_t>(engine() - Engine::min()) * outputs + (engine() - Engine::min());
    } else {
      const uint64_t limit = outputs - outputs % span;  // the largest multiple of span the engine reaches
      do {
        x = static_cast<uint64_t>(engine() - Engine::min());
      } while (x >= limit);
    }
  }
  return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}

}  // namespace bf
