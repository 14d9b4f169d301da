#pragma once
// Named parameters of a tween request, written the way hash-table tween libraries take them:
//   TweenArgs{{"z", -180.f}, {"time", 300.f}, {"easetype", "linear"}, {"looptype", "loop"}}
// A value is a number, a flag, a text or a 3D vector; which names a request reads, and what type
// each must have, is listed in tween.h.
#include <glm/glm.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bf::tween {

class TweenValue {
 public:
  using Storage = std::variant<float, bool, std::string, glm::vec3>;

  TweenValue(float v) : value_(v) {}  // NOLINT: implicit, so that argument lists read naturally
  TweenValue(double v) : value_(static_cast<float>(v)) {}  // NOLINT
  TweenValue(int v) : value_(static_cast<float>(v)) {}     // NOLINT
  TweenValue(bool v) : value_(v) {}                        // NOLINT
  TweenValue(const char* v) : value_(std::string(v)) {}    // NOLINT
  TweenValue(std::string v) : value_(std::move(v)) {}      // NOLINT
  TweenValue(glm::vec3 v) : value_(v) {}                   // NOLINT

  const float* number() const { return std::get_if<float>(&value_); }
  const bool* flag() const { return std::get_if<bool>(&value_); }
  const std::string* text() const { return std::get_if<std::string>(&value_); }
  const glm::vec3* vector() const { return std::get_if<glm::vec3>(&value_); }
  // The value as a log line shows it: 1.5, true, "linear", (1, 2, 3).
  std::string Describe() const;

 private:
  Storage value_;
};

struct TweenArg {
  std::string name;
  TweenValue value;
};

class TweenArgs {
 public:
  TweenArgs() = default;
  TweenArgs(std::initializer_list<TweenArg> args) : args_(args) {}

  // Adds or replaces the parameter `name`.
  TweenArgs& Set(std::string name, TweenValue value);
  // The parameter named `name` (exact spelling), or nullptr.
  const TweenValue* Find(std::string_view name) const;
  // In the order given; of a name given more than once, the last value counts.
  const std::vector<TweenArg>& entries() const { return args_; }

 private:
  std::vector<TweenArg> args_;
};

}  // namespace bf::tween
