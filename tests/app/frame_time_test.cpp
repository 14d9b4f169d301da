/*
 * Runs ParseFrameTime over a table of texts and checks that each gives the expected seconds per
 * frame, or no value at all.
 */
#include "frame_time.h"

#include <gtest/gtest.h>

namespace bf::app {
namespace {

TEST(FrameTime, FractionsAndDecimalsWithinRangeAreSecondsPerFrameAndAnythingElseIsRefused) {
  // Range matters as well as form: 1/5 is 0.2 s, too long, and 1/2000 is 0.0005 s, too short.
  const struct {
    const char* text;
    std::optional<float> seconds;
  } cases[] = {
      {"1/15", 1.f / 15.f},    {"1/60", 1.f / 60.f},    {"0.05", 0.05f},          {"2/100", 0.02f},
      {"0.1", 0.1f},           {"", std::nullopt},      {"1/0", std::nullopt},    {"0", std::nullopt},
      {"-0.02", std::nullopt}, {"1/5", std::nullopt},   {"1/2000", std::nullopt}, {"fast", std::nullopt},
      {"1/15x", std::nullopt}, {"1//15", std::nullopt}, {"nan", std::nullopt},    {"1e-2", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<float> got = ParseFrameTime(c.text);
    ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.text;
    if (got) {
      EXPECT_FLOAT_EQ(*got, *c.seconds) << c.text;
    }
  }
}

}  // namespace
}  // namespace bf::app
