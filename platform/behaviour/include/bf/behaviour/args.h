#pragma once
// The `args:` of a Condition or Action node as the host sees them: literal values from the asset plus
// access to the shared variables, so a host method can look up a variable whose name an argument gives.
#include <map>
#include <string>
#include <string_view>

#include "bf/behaviour/blackboard.h"
#include "bf/behaviour/value.h"

namespace bf::bt {

using ArgMap = std::map<std::string, Value, std::less<>>;

class Args {
 public:
  // `literals` and `variables` must outlive this object (it lives for one host call).
  Args(const ArgMap& literals, Blackboard& variables, std::string_view nodeName);

  // The literal argument, or nullptr.
  const Value* Find(std::string_view key) const;
  // Typed reads of literal arguments; `fallback` when absent or of another type (an int reads as float).
  float Float(std::string_view key, float fallback) const;
  int Int(std::string_view key, int fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, std::string fallback) const;
  // The shared variable whose name the string argument `key` holds (`args: {variable: AttackRange}`).
  Expected<Value> Variable(std::string_view key) const;

  const ArgMap& All() const { return *literals_; }
  // The tree's shared variables; writable so an action can store what it found (a target, a path).
  Blackboard& Variables() const { return *variables_; }
  // The node's `name`, or its call name when it has none.
  std::string_view NodeName() const { return nodeName_; }

 private:
  const ArgMap* literals_;
  Blackboard* variables_;
  std::string_view nodeName_;
};

}  // namespace bf::bt
