/*
 * Reads a node's literal arguments by key and, through them, the blackboard. The typed getters
 * quietly return the fallback for a missing key or a wrong type, while Variable explains what went
 * wrong.
 */
#include "bf/behaviour/args.h"

#include <fmt/format.h>

namespace bf::bt {

// Only pointers to the map and the blackboard are kept, so both must outlive this object.
Args::Args(const ArgMap& literals, Blackboard& variables, std::string_view nodeName)
    : literals_(&literals), variables_(&variables), nodeName_(nodeName) {}

const Value* Args::Find(std::string_view key) const {
  auto it = literals_->find(key);
  return it == literals_->end() ? nullptr : &it->second;
}

float Args::Float(std::string_view key, float fallback) const {
  const Value* v = Find(key);
  if (v == nullptr) return fallback;
  if (const float* f = std::get_if<float>(v)) return *f;
  // A whole number is accepted for a float, so 2 reads as 2.0. Int does not do the reverse: 2.5
  // gives its fallback.
  if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return fallback;
}

int Args::Int(std::string_view key, int fallback) const {
  const Value* v = Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : fallback;
}

bool Args::Bool(std::string_view key, bool fallback) const {
  const Value* v = Find(key);
  const bool* b = v ? std::get_if<bool>(v) : nullptr;
  return b ? *b : fallback;
}

std::string Args::String(std::string_view key, std::string fallback) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::move(fallback);
}

// The literal under the key is the variable's name, not its value: {variable: Target} returns a
// copy of what Target holds.
Expected<Value> Args::Variable(std::string_view key) const {
  const Value* v = Find(key);
  if (v == nullptr) return Unexpected(fmt::format("{}: no argument '{}'", nodeName_, key));
  const std::string* name = std::get_if<std::string>(v);
  if (name == nullptr) {
    return Unexpected(fmt::format("{}: argument '{}' must name a variable", nodeName_, key));
  }
  const Value* found = variables_->Find(*name);
  if (found == nullptr) {
    return Unexpected(fmt::format("{}: argument '{}': no variable '{}'", nodeName_, key, *name));
  }
  return *found;
}

}  // namespace bf::bt
