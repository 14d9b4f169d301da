/*
 * Keeps one ClassInfo per registered name, findable by name or by C++ type, and looks up methods
 * along the chain of base classes. The name map owns the infos, while the type map holds plain
 * pointers to them. Once a method is found, ConvertArg turns the caller's argument into the
 * alternative that the method's kind asks for, and DescribeArg puts an argument into words for
 * messages.
 */
#include "bf/core/class_registry.h"

#include <fmt/format.h>

namespace bf {

std::string DescribeArg(const MethodArg& arg) {
  struct V {
    std::string operator()(std::monostate) const { return "no argument"; }
    std::string operator()(int i) const { return fmt::format("int {}", i); }
    std::string operator()(float f) const { return fmt::format("float {}", f); }
    std::string operator()(bool b) const { return b ? "bool true" : "bool false"; }
    std::string operator()(const std::string& s) const { return fmt::format("string \"{}\"", s); }
    std::string operator()(const ObjectRef& o) const {
      return o.id() == 0 ? std::string("no object") : fmt::format("object {}", o.id());
    }
  };
  return std::visit(V{}, arg);
}

// The search starts at this class and climbs through base, so a method here hides one of the same
// name further up.
const MethodInfo* ClassInfo::FindMethod(std::string_view method) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    auto it = c->methods.find(method);
    if (it != c->methods.end()) return &it->second;
  }
  return nullptr;
}

// An entry is visited only if FindMethod, started from this class, ends at that same entry. When a
// class and its base both have "Jump", the base entry fails the address test and the name is
// reported once.
void ClassInfo::ForEachMethod(const std::function<void(const std::string&, const MethodInfo&)>& visit) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& [name, method] : c->methods)
      if (FindMethod(name) == &method) visit(name, method);
}

ClassRegistry& ClassRegistry::Get() {
  static ClassRegistry registry;
  return registry;
}

// Adding a known name again reuses its ClassInfo, methods and base included, so pointers to it
// stay valid.
ClassInfo& ClassRegistry::Add(const std::string& name, std::type_index type) {
  auto& slot = byName_[name];
  if (!slot) slot = std::make_unique<ClassInfo>();
  slot->name = name;
  slot->type = type;
  byType_[type] = slot.get();
  return *slot;
}

ClassInfo* ClassRegistry::FindMutable(std::type_index type) {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ClassRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : byName_) out.push_back(n);
  return out;
}

// On failure out is left untouched. An int widens, so 2 becomes 2.0 for Float and true for Bool,
// but a float is refused for Int.
bool ConvertArg(const MethodArg& arg, ArgKind kind, MethodArg& out) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return true;  // extra arguments are ignored
    case ArgKind::Int:
      if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
      return false;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
      if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
      return false;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
      // The comparison yields a bool; assigning the bare int would store the wrong alternative.
      if (auto* i = std::get_if<int>(&arg)) return out = (*i != 0), true;
      return false;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
      if (std::holds_alternative<std::monostate>(arg)) return out = std::string(), true;
      return false;
    case ArgKind::Object:
      if (auto* o = std::get_if<ObjectRef>(&arg)) return out = *o, true;
      if (std::holds_alternative<std::monostate>(arg)) return out = ObjectRef(), true;
      return false;
  }
  return false;
}

}  // namespace bf
