/*
 * Links the Value variant with its VariableType, its type names and its printed text. The
 * variant's alternatives, the enum and kTypeNames must keep the same order, because an index in
 * one is cast straight to a position in another.
 */
#include "bf/behaviour/value.h"

#include <array>

#include <fmt/format.h>

namespace bf::bt {
namespace {

// Position carries the meaning: "float" sits at index 2, so ParseTypeName turns it into the
// VariableType with value 2.
constexpr std::array<std::string_view, 7> kTypeNames = {"bool", "int",    "float",     "string",
                                                        "vec3", "object", "objectList"};

}  // namespace

VariableType TypeOf(const Value& value) {
  return static_cast<VariableType>(value.index());
}

std::string_view TypeName(VariableType type) {
  // at throws out_of_range for a value beyond the table instead of reading past its end.
  return kTypeNames.at(static_cast<std::size_t>(type));
}

std::optional<VariableType> ParseTypeName(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
    if (kTypeNames[i] == name) return static_cast<VariableType>(i);
  }
  return std::nullopt;
}

Value DefaultValue(VariableType type) {
  switch (type) {
    case VariableType::Bool:
      return false;
    case VariableType::Int:
      return 0;
    case VariableType::Float:
      // The literal's type picks the variant alternative, so a plain 0 here would produce an int.
      return 0.0f;
    case VariableType::String:
      return std::string();
    case VariableType::Vec3:
      return glm::vec3(0.0f);
    case VariableType::Object:
      return ObjectRef{};
    case VariableType::ObjectList:
      return ObjectList{};
  }
  // Reached only by a value outside the enum's listed cases.
  return false;
}

std::string ToString(const Value& value) {
  struct Visitor {
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int v) const { return fmt::format("{}", v); }
    std::string operator()(float v) const { return fmt::format("{}", v); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const glm::vec3& v) const { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
    std::string operator()(ObjectRef v) const { return v.id == 0 ? "none" : fmt::format("object {}", v.id); }
    // An empty list prints as "[]".
    std::string operator()(const ObjectList& v) const { return fmt::format("[{}]", fmt::join(v, ", ")); }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace bf::bt
