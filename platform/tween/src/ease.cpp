/*
 * Turns a curve and a progress value into an eased value, and maps curves to and from their names.
 * Evaluate settles the ends itself, then hands the inside of the range to tweeny or, for spring,
 * to a local formula. The name lookups rely on the table having the enumeration's order.
 */
#include "bf/tween/ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>  // tweeny's headers use the fixed-width types without including this
#include <numbers>

#include <tweeny/tweeny.h>

namespace bf::tween {

namespace {

// Entry i names the enumerator with value i, so a new curve needs its name at the same position
// here. Too few names would still compile and leave empty ones at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",         "spring",          "easeInQuad",  "easeOutQuad",  "easeInOutQuad",  "easeInCubic",
    "easeOutCubic",   "easeInOutCubic",  "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",
    "easeOutQuint",   "easeInOutQuint",  "easeInSine",  "easeOutSine",  "easeInOutSine",  "easeInExpo",
    "easeOutExpo",    "easeInOutExpo",   "easeInCirc",  "easeOutCirc",  "easeInOutCirc",  "easeInBounce",
    "easeOutBounce",  "easeInOutBounce", "easeInBack",  "easeOutBack",  "easeInOutBack",  "easeInElastic",
    "easeOutElastic", "easeInOutElastic"};

// tweeny has no spring: a damped oscillation around the end that settles exactly on it.
float Spring(float t) {
  constexpr float kPi = std::numbers::pi_v<float>;
  // The factor 1 - t forces the wobble to zero at t = 1. The cosine first crosses zero at t = 1/7,
  // where the result reaches 1; at t = 2/7 it is -1 and the result overshoots to about 1.23.
  return 1.f - (1.f - t) * std::exp(-4.f * t) * std::cos(3.5f * kPi * t);
}

// A template because tweeny's curves are objects of different types. Running from 0 to 1 makes the
// result the eased fraction itself: quadraticIn at 0.5 gives 0.25.
template <class Curve>
float Run(const Curve& curve, float t) {
  return curve.run(t, 0.f, 1.f);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal takes no end for b and would read past a shorter
  // one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::span<const std::string_view> EnumNames(Ease*) {
  return kNames;
}

std::string_view EaseName(Ease ease) {
  return kNames[static_cast<size_t>(ease)];
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (SameIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
  return std::nullopt;
}

// A NaN progress fails the t > 0 test and so counts as 0.
float Evaluate(Ease ease, float t) {
  using E = tweeny::easing;
  // tweeny's exponential curves miss their ends by 2^-10; pinning the ends keeps a finished tween
  // exactly on its target and a fresh one exactly on its start.
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::linear:
      return Run(E::linear, t);
    case Ease::spring:
      return Spring(t);
    case Ease::easeInQuad:
      return Run(E::quadraticIn, t);
    case Ease::easeOutQuad:
      return Run(E::quadraticOut, t);
    case Ease::easeInOutQuad:
      return Run(E::quadraticInOut, t);
    case Ease::easeInCubic:
      return Run(E::cubicIn, t);
    case Ease::easeOutCubic:
      return Run(E::cubicOut, t);
    case Ease::easeInOutCubic:
      return Run(E::cubicInOut, t);
    case Ease::easeInQuart:
      return Run(E::quarticIn, t);
    case Ease::easeOutQuart:
      return Run(E::quarticOut, t);
    case Ease::easeInOutQuart:
      return Run(E::quarticInOut, t);
    case Ease::easeInQuint:
      return Run(E::quinticIn, t);
    case Ease::easeOutQuint:
      return Run(E::quinticOut, t);
    case Ease::easeInOutQuint:
      return Run(E::quinticInOut, t);
    case Ease::easeInSine:
      return Run(E::sinusoidalIn, t);
    case Ease::easeOutSine:
      return Run(E::sinusoidalOut, t);
    case Ease::easeInOutSine:
      return Run(E::sinusoidalInOut, t);
    case Ease::easeInExpo:
      return Run(E::exponentialIn, t);
    case Ease::easeOutExpo:
      return Run(E::exponentialOut, t);
    case Ease::easeInOutExpo:
      return Run(E::exponentialInOut, t);
    case Ease::easeInCirc:
      return Run(E::circularIn, t);
    case Ease::easeOutCirc:
      return Run(E::circularOut, t);
    case Ease::easeInOutCirc:
      return Run(E::circularInOut, t);
    case Ease::easeInBounce:
      return Run(E::bounceIn, t);
    case Ease::easeOutBounce:
      return Run(E::bounceOut, t);
    case Ease::easeInOutBounce:
      return Run(E::bounceInOut, t);
    case Ease::easeInBack:
      return Run(E::backIn, t);
    case Ease::easeOutBack:
      return Run(E::backOut, t);
    case Ease::easeInOutBack:
      return Run(E::backInOut, t);
    case Ease::easeInElastic:
      return Run(E::elasticIn, t);
    case Ease::easeOutElastic:
      return Run(E::elasticOut, t);
    case Ease::easeInOutElastic:
      return Run(E::elasticInOut, t);
  }
  // Reached only by a value outside the enumeration, which then eases linearly.
  return t;
}

}  // namespace bf::tween
