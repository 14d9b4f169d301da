/*
 * Stores named values whose type is fixed by the first Set and kept until Erase. A refused Set
 * leaves the old value in place.
 */
#include "bf/behaviour/blackboard.h"

#include <fmt/format.h>

namespace bf::bt {

std::string DescribeWrongType(std::string_view name, const Value& actual, VariableType wanted) {
  return fmt::format("variable '{}' is {}, not {}", name, TypeName(TypeOf(actual)), TypeName(wanted));
}

bool Blackboard::Has(std::string_view name) const {
  return values_.find(name) != values_.end();
}

// The pointer refers to the stored value itself: a later Set changes what it shows, and it must
// not be used after Erase.
const Value* Blackboard::Find(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

Expected<void> Blackboard::Set(std::string_view name, Value value) {
  if (name.empty()) return Unexpected("a variable needs a name");
  auto it = values_.find(name);
  if (it == values_.end()) {
    values_.emplace(std::string(name), std::move(value));
    return {};
  }
  const VariableType have = TypeOf(it->second);
  const VariableType given = TypeOf(value);
  if (have == VariableType::Float && given == VariableType::Int) {
    // The variable stays a float, so storing 3 gives 3.0. The reverse is refused, which keeps a
    // fraction from being cut off unnoticed.
    it->second = static_cast<float>(std::get<int>(value));
    return {};
  }
  if (have != given) {
    return Unexpected(fmt::format("variable '{}' is {}; cannot store {} {} in it", name, TypeName(have),
                                  TypeName(given), ToString(value)));
  }
  it->second = std::move(value);
  return {};
}

bool Blackboard::Erase(std::string_view name) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

std::vector<std::string> Blackboard::Names() const {
  std::vector<std::string> names;
  names.reserve(values_.size());
  // The names are copies, so a caller may change the blackboard while walking them.
  for (const auto& [name, value] : values_) names.push_back(name);
  return names;
}

}  // namespace bf::bt
