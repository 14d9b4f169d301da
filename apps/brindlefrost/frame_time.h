#pragma once
// The headless runner's frame time, given on the command line as a fraction ("1/15") or in
// decimal seconds ("0.05"), so that a scripted run can be replayed at another frame rate.
#include <optional>
#include <string_view>

namespace bf::app {

inline constexpr float kShortestFrameTime = 0.001f;
inline constexpr float kLongestFrameTime = 0.1f;

// Seconds per frame, or nothing when `text` is not a number or fraction from kShortestFrameTime to
// kLongestFrameTime.
std::optional<float> ParseFrameTime(std::string_view text);

}  // namespace bf::app
