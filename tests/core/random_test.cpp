// The random service replays a run from its seed on every standard library: its draws and those of
// the streams it gives out are the generator's own numbers through our reductions.
#include "bf/core/random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace bf {
namespace {

TEST(RandomStreams, ReplayWithTheSeedAndLeaveTheServiceAlone) {
  auto draws = [](uint64_t salt) {
    Random::Stream s(salt);
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(i % 2 ? s.Range(2.f, 5.f) : static_cast<float>(s.Range(0, 7)));
    return out;
  };
  Random::Seed(42);
  const std::vector<float> first = draws(9);
  const uint64_t service = Random::StateFingerprint();
  EXPECT_EQ(draws(9), first) << "the same seed and salt give the same numbers";
  EXPECT_NE(draws(10), first) << "another salt gives another stream";
  EXPECT_EQ(Random::StateFingerprint(), service) << "a stream draws nothing from the service";
  for (size_t i = 0; i < first.size(); ++i) {
    if (i % 2)
      EXPECT_TRUE(first[i] >= 2.f && first[i] <= 5.f) << first[i];
    else
      EXPECT_TRUE(first[i] >= 0.f && first[i] < 7.f) << first[i];
  }
  // The numbers are the 64-bit Mersenne Twister's (fully specified by the standard) reduced by our own
  // arithmetic, not by a library's distribution: the first draw of [0, 7) is the first output mod 7.
  std::mt19937_64 reference(42 ^ 9);
  EXPECT_EQ(static_cast<int>(first[0]), static_cast<int>(reference() % 7));
}

}  // namespace
}  // namespace bf
