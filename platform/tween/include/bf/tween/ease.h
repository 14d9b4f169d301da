#pragma once
// Easing curves by the names scene data and tween requests use ("linear", "easeOutBack", ...).
// Every curve maps progress 0..1 to 0..1 at its ends; in between some overshoot (back, elastic,
// spring) or bounce.
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace bf::tween {

enum class Ease {
  linear,
  spring,
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::easeInOutElastic) + 1;

// The names, in the order of the enumeration (also what scene files use).
std::span<const std::string_view> EnumNames(Ease*);

// The eased value of progress `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);
// The curve named `name` (case-insensitive), or nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace bf::tween
