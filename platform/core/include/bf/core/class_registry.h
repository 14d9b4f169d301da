#pragma once
// The registry of component classes: created by class name from asset files, and the methods that
// scheduled calls, animation events, behaviour trees and UI bindings call by name.
//   registry.Register<GameManager>("GameManager")
//       .Method("LoadLoadingScreen", &GameManager::LoadLoadingScreen);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace bf {

class Component;

// The argument of a call by name: none, an integer, a float, a bool or a string.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, String };

std::string DescribeArg(const MethodArg& arg);

struct MethodInfo {
  ArgKind kind = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> invoke;
};

struct ClassInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
  std::map<std::string, MethodInfo, std::less<>> methods;
  const ClassInfo* base = nullptr;

  // The method by name on this class or its registered bases.
  const MethodInfo* FindMethod(std::string_view method) const;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  ClassBuilder& Method(const std::string& name, void (T::*fn)()) {
    info_.methods[name] = {ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  ClassBuilder& Method(const std::string& name, void (T::*fn)(int)) {
    info_.methods[name] = {ArgKind::Int, [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(std::get<int>(a));
                           }};
    return *this;
  }
  ClassBuilder& Method(const std::string& name, void (T::*fn)(float)) {
    info_.methods[name] = {ArgKind::Float, [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(std::get<float>(a));
                           }};
    return *this;
  }
  ClassBuilder& Method(const std::string& name, void (T::*fn)(bool)) {
    info_.methods[name] = {ArgKind::Bool, [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(std::get<bool>(a));
                           }};
    return *this;
  }
  ClassBuilder& Method(const std::string& name, void (T::*fn)(std::string)) {
    info_.methods[name] = {ArgKind::String, [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                           }};
    return *this;
  }
  ClassBuilder& Method(const std::string& name, void (T::*fn)(const std::string&)) {
    info_.methods[name] = {ArgKind::String, [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                           }};
    return *this;
  }
  // Any other signature: adapt with a lambda taking (T&, const MethodArg&).
  ClassBuilder& Method(const std::string& name, ArgKind kind, std::function<void(T&, const MethodArg&)> fn) {
    info_.methods[name] = {kind, [fn](Component& c, const MethodArg& a) { fn(static_cast<T&>(c), a); }};
    return *this;
  }
  ClassInfo& info() { return info_; }

 private:
  ClassInfo& info_;
};

class ClassRegistry {
 public:
  static ClassRegistry& Get();

  // Registers a concrete component class (default-constructible).
  template <class T>
  ClassBuilder<T> Register(const std::string& name) {
    ClassInfo& info = Add(name, typeid(T));
    info.create = [] { return std::make_unique<T>(); };
    return ClassBuilder<T>(info);
  }
  // Registers an abstract base whose methods derived classes inherit; link with `SetBase`.
  template <class T>
  ClassBuilder<T> RegisterAbstract(const std::string& name) {
    return ClassBuilder<T>(Add(name, typeid(T)));
  }
  template <class Derived, class Base>
  void SetBase() {
    ClassInfo* d = FindMutable(typeid(Derived));
    const ClassInfo* b = Find(typeid(Base));
    if (d) d->base = b;
  }

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Find(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  ClassInfo& Add(const std::string& name, std::type_index type);
  ClassInfo* FindMutable(std::type_index type);
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
};

// Converts `arg` to the kind the method takes (an int passes for a float); false when impossible.
bool ConvertArg(const MethodArg& arg, ArgKind kind, MethodArg& out);

}  // namespace bf
