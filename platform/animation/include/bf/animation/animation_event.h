#pragma once
// A named call placed on a clip's timeline ("FootStep" at 0.4 s), delivered to the game through the
// Animator's event callback.
#include <string>
#include <variant>

namespace bf::anim {

// The optional argument of an event: nothing, an int, a float or a string.
using EventArgument = std::variant<std::monostate, int, float, std::string>;

struct AnimationEvent {
  float time = 0;        // seconds from the clip's start, within [0, length]
  std::string function;  // the method the game should call
  EventArgument argument;
};

}  // namespace bf::anim
