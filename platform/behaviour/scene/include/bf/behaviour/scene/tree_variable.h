#pragma once
// The starting value of one shared variable of a tree, as scene data:
//   variables:
//     - {name: AttackRange, type: float, floatValue: 2.5}
//     - {name: Points, type: objectList, objectListValue: [...]}
// Only the field matching `type` is used.
#include "bf/behaviour/value.h"
#include "bf/core/fields.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

// The order and spelling follow the tree assets' variable types.
enum class TreeVariableType { Bool, Int, Float, String, Vec3, Object, ObjectList };
inline std::span<const std::string_view> EnumNames(TreeVariableType*) {
  static constexpr std::array<std::string_view, 7> kNames = {"bool", "int",    "float",     "string",
                                                             "vec3", "object", "objectList"};
  return kNames;
}

struct TreeVariableValue {
  std::string name;
  TreeVariableType type = TreeVariableType::Bool;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.f;
  std::string stringValue;
  glm::vec3 vec3Value{0.f};
  ObjectRef objectValue;
  std::vector<ObjectRef> objectListValue;

  // The value in the tree's own form (scene objects as their ids).
  bt::Value ToValue() const;

  void VisitField(FieldVisitor& v, std::string_view) {
    v("name", name);
    v("type", type);
    v("boolValue", boolValue);
    v("intValue", intValue);
    v("floatValue", floatValue);
    v("stringValue", stringValue);
    v("vec3Value", vec3Value);
    v("objectValue", objectValue);
    v("objectListValue", objectListValue);
  }
};

// A tree's object handle for a scene object and back: the handle is the object's id, 0 for none.
bt::ObjectId ToTreeObject(const GameObject* object);
bt::ObjectList ToTreeObjects(const std::vector<ObjectRef>& objects);
// The live object a handle names, or nullptr (none, or removed).
GameObject* FromTreeObject(bt::ObjectId id);

}  // namespace bf
