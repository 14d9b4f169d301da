/*
 * Turns frame time text into seconds by splitting at the first slash, if any, and passing every
 * number through one strict parser.
 */
#include "frame_time.h"

#include "bf/base/parse_number.h"

#include <charconv>
#include <cmath>

namespace bf::app {
namespace {

std::optional<double> ParseNumber(std::string_view text) {
  // Plain decimals only: no exponent (what std::chars_format::fixed would refuse).
  if (text.find_first_of("eE") != std::string_view::npos) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = bf::ParseNumber(text.data(), end, value);
  // The whole text must be used up, so 1/2/3 fails on its second half, 2/3.
  if (text.empty() || ec != std::errc() || p != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> ParseFrameTime(std::string_view text) {
  std::optional<double> seconds;
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    const auto top = ParseNumber(text.substr(0, slash));
    const auto bottom = ParseNumber(text.substr(slash + 1));
    // A zero or negative divisor leaves seconds empty, which the check below refuses.
    if (top && bottom && *bottom > 0.0) seconds = *top / *bottom;
  } else {
    seconds = ParseNumber(text);
  }
  // 1/15 gives about 0.067 and passes; 1/5 gives 0.2 and is refused.
  if (!seconds || *seconds < kShortestFrameTime || *seconds > kLongestFrameTime) return std::nullopt;
  return static_cast<float>(*seconds);
}

}  // namespace bf::app
