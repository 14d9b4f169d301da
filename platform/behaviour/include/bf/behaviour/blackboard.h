#pragma once
// The shared variables of one running tree: named, typed values that nodes, custom tasks and the host read
// and write. Reading a missing variable or the wrong type gives an error message, never a crash.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bf/base/expected.h"
#include "bf/behaviour/value.h"

namespace bf::bt {

class Blackboard {
 public:
  // True when a variable of that name exists.
  bool Has(std::string_view name) const;
  // The variable's value, or nullptr; the pointer is valid until the variable is next set or erased.
  const Value* Find(std::string_view name) const;
  // The variable's value as T (one of Value's alternatives); an error names the variable and the mismatch.
  template <class T>
  Expected<T> Get(std::string_view name) const;

  // Sets a variable, adding it when absent. A variable keeps its type: an int may be stored into a float
  // variable (converted), any other change of type is refused with a message.
  Expected<void> Set(std::string_view name, Value value);
  Expected<void> SetBool(std::string_view name, bool v) { return Set(name, v); }
  Expected<void> SetInt(std::string_view name, int v) { return Set(name, v); }
  Expected<void> SetFloat(std::string_view name, float v) { return Set(name, v); }
  Expected<void> SetString(std::string_view name, std::string v) { return Set(name, std::move(v)); }
  Expected<void> SetVec3(std::string_view name, glm::vec3 v) { return Set(name, v); }
  Expected<void> SetObject(std::string_view name, ObjectId id) { return Set(name, ObjectRef{id}); }
  Expected<void> SetObjectList(std::string_view name, ObjectList ids) { return Set(name, std::move(ids)); }

  // Removes a variable; true when it existed.
  bool Erase(std::string_view name);
  // Sorted names of all variables.
  std::vector<std::string> Names() const;
  std::size_t Size() const { return values_.size(); }

 private:
  std::map<std::string, Value, std::less<>> values_;
};

// Message for a missing variable or a type mismatch (shared by the template below and its callers).
std::string DescribeWrongType(std::string_view name, const Value& actual, VariableType wanted);

template <class T>
Expected<T> Blackboard::Get(std::string_view name) const {
  const Value* value = Find(name);
  if (value == nullptr) return Unexpected("no variable '" + std::string(name) + "'");
  if (const T* typed = std::get_if<T>(value)) return *typed;
  return Unexpected(DescribeWrongType(name, *value, TypeOf(Value(T{}))));
}

}  // namespace bf::bt
