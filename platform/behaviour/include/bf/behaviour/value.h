#pragma once
// The values a shared variable or a node argument can hold. Scene objects are opaque handles of the host's
// scene layer so this package never needs to know what an object is.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

namespace bf::bt {

using ObjectId = std::uint64_t;  // 0 means "no object"
using ObjectList = std::vector<ObjectId>;

// A handle of a host scene object; a struct rather than a bare integer so it never mixes with `int` values.
struct ObjectRef {
  ObjectId id = 0;
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// The order of the alternatives matches VariableType.
using Value = std::variant<bool, int, float, std::string, glm::vec3, ObjectRef, ObjectList>;

enum class VariableType { Bool, Int, Float, String, Vec3, Object, ObjectList };

// The type of the alternative `value` holds.
VariableType TypeOf(const Value& value);
// The YAML spelling of a type ("bool", "int", "float", "string", "vec3", "object", "objectList"); static
// view.
std::string_view TypeName(VariableType type);
// The type whose YAML spelling is `name`, or nullopt.
std::optional<VariableType> ParseTypeName(std::string_view name);
// The zero value of a type: false, 0, 0.0, "", (0,0,0), no object, empty list.
Value DefaultValue(VariableType type);
// A short human-readable rendering, for logs and messages ("3", "1.5", "(1, 2, 3)", "object 42", "[4, 5]").
std::string ToString(const Value& value);

}  // namespace bf::bt
