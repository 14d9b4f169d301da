/*
 * Converts scene values to the tree's value type and back, with scene objects held as ids instead
 * of pointers.
 */
#include "bf/behaviour/scene/tree_variable.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"

namespace bf {

bt::Value TreeVariableValue::ToValue() const {
  switch (type) {
    case TreeVariableType::Bool:
      return boolValue;
    case TreeVariableType::Int:
      return intValue;
    case TreeVariableType::Float:
      return floatValue;
    case TreeVariableType::String:
      return stringValue;
    case TreeVariableType::Vec3:
      return vec3Value;
    case TreeVariableType::Object:
      return bt::ObjectRef{objectValue.id()};
    case TreeVariableType::ObjectList:
      return ToTreeObjects(objectListValue);
  }
  // Reached only when type holds a number outside the enum.
  return false;
}

bt::ObjectId ToTreeObject(const GameObject* object) {
  return object ? object->id() : 0;
}

bt::ObjectList ToTreeObjects(const std::vector<ObjectRef>& objects) {
  bt::ObjectList ids;
  ids.reserve(objects.size());
  // Order and duplicates are kept: one id for each reference.
  for (const ObjectRef& o : objects) ids.push_back(o.id());
  return ids;
}

GameObject* FromTreeObject(bt::ObjectId id) {
  // The lookup happens on each call, so a stored id can outlive its object.
  return id ? ObjectRef(id).Get() : nullptr;
}

}  // namespace bf
