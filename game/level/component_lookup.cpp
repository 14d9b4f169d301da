/*
 * Searches objects for components by registered class or method name, using the class registry's
 * metadata instead of C++ types. The returned pointers do not pass ownership: the object keeps its
 * components, and nullptr means no match.
 */
#include "level/component_lookup.h"

#include "bf/core/class_registry.h"
#include "bf/core/transform.h"

namespace bf::game {

namespace {
bool IsOfClass(const Component& c, std::string_view className) {
  // Climbs from the component's own class through its bases, so asking for a base name also finds
  // derived classes.
  for (const ClassInfo* info = c.classInfo(); info; info = info->base)
    if (info->name == className) return true;
  return false;
}
}  // namespace

Component* FindComponentByClass(const GameObject& object, std::string_view className) {
  for (const auto& c : object.components())
    if (IsOfClass(*c, className)) return c.get();
  return nullptr;
}

Component* FindComponentByClassInChildren(const GameObject& object, std::string_view className) {
  // The object itself is tested before its children: with children B and C under A, and D under B,
  // the order is A, B, D, C.
  if (Component* c = FindComponentByClass(object, className)) return c;
  for (Transform* child : object.transform().children())
    if (Component* c = FindComponentByClassInChildren(child->gameObject(), className)) return c;
  return nullptr;
}

Component* FindComponentWithMethod(const GameObject& object, std::string_view method) {
  for (const auto& c : object.components())
    if (c->HasMethod(method)) return c.get();
  return nullptr;
}

}  // namespace bf::game
