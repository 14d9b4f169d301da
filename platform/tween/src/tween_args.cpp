/*
 * Holds the named parameters of a tween request and describes their values for messages.
 */
#include "bf/tween/tween_args.h"

#include <fmt/format.h>

#include <algorithm>

namespace bf::tween {

std::string TweenValue::Describe() const {
  if (const float* n = number()) return fmt::format("{}", *n);
  if (const bool* b = flag()) return *b ? "true" : "false";
  // The quotes tell the text "1" from the number 1 in a warning.
  if (const std::string* s = text()) return fmt::format("\"{}\"", *s);
  // Reached only when the three tests above fail, so the value has to be a vector for this
  // dereference to hold.
  const glm::vec3& v = *vector();
  return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

// A name already present keeps its place and gets the new value.
TweenArgs& TweenArgs::Set(std::string name, TweenValue value) {
  auto it = std::find_if(args_.begin(), args_.end(), [&](const TweenArg& a) { return a.name == name; });
  if (it != args_.end())
    it->value = std::move(value);
  else
    args_.push_back({std::move(name), std::move(value)});
  return *this;
}

const TweenValue* TweenArgs::Find(std::string_view name) const {
  // The last occurrence wins, so that an initializer list with a repeated name behaves like Set.
  for (auto it = args_.rbegin(); it != args_.rend(); ++it)
    if (it->name == name) return &it->value;
  return nullptr;
}

}  // namespace bf::tween
