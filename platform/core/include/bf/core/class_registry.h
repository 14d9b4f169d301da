#pragma once
// The registry of component classes: created by class name from asset files, and the methods that
// scheduled calls, animation events, behaviour trees and UI bindings call by name.
//   registry.Register<GameManager>("GameManager")
//       .Method("LoadLoadingScreen", &GameManager::LoadLoadingScreen);
// Behaviour trees also need answers: `.Condition` registers a method returning bool, `.Task` one
// returning TaskResult (an action that may take several frames).
#include "bf/base/assert.h"
#include "bf/core/handle.h"
#include "bf/core/task_result.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace bf {

class Component;

// The argument of a call by name: none, an integer, a float, a bool, a string or a scene object
// (behaviour trees pass the objects their variables hold).
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, ObjectRef>;
enum class ArgKind { None, Int, Float, Bool, String, Object };

std::string DescribeArg(const MethodArg& arg);

// What a registered method gives back: nothing (an action), a bool (a condition) or a TaskResult.
enum class MethodRole { Action, Condition, Task };

struct MethodInfo {
  ArgKind kind = ArgKind::None;
  // Calls the method and drops any answer; set for every role.
  std::function<void(Component&, const MethodArg&)> invoke;
  MethodRole role = MethodRole::Action;
  std::function<bool(Component&, const MethodArg&)> test;       // conditions only
  std::function<TaskResult(Component&, const MethodArg&)> run;  // tasks only
  // The only string arguments the method understands (the button IDs of a menu's press handler);
  // empty when it takes any. Scene data passing another one is reported when it is loaded.
  std::vector<std::string> acceptedArguments;
};

namespace detail {
// The ArgKind of a method parameter type, and how to take that parameter out of a MethodArg.
template <class P>
struct ArgOf;
template <>
struct ArgOf<void> {
  static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgOf<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int From(const MethodArg& a) { return std::get<int>(a); }
};
template <>
struct ArgOf<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float From(const MethodArg& a) { return std::get<float>(a); }
};
template <>
struct ArgOf<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool From(const MethodArg& a) { return std::get<bool>(a); }
};
template <>
struct ArgOf<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& From(const MethodArg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgOf<const std::string&> : ArgOf<std::string> {};
template <>
struct ArgOf<ObjectRef> {
  static constexpr ArgKind kind = ArgKind::Object;
  static ObjectRef From(const MethodArg& a) { return std::get<ObjectRef>(a); }
};
template <>
struct ArgOf<const ObjectRef&> : ArgOf<ObjectRef> {};
}  // namespace detail

struct ClassInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
  std::map<std::string, MethodInfo, std::less<>> methods;
  const ClassInfo* base = nullptr;

  // The method by name on this class or its registered bases.
  const MethodInfo* FindMethod(std::string_view method) const;
  // Calls `visit(name, info)` for every method of this class and its bases (a derived class's
  // method hides a base's of the same name, which is not visited).
  void ForEachMethod(const std::function<void(const std::string&, const MethodInfo&)>& visit) const;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  ClassBuilder& Method(const std::string& name, void (T::*fn)()) {
    info_.methods[name] = {ArgKind::None,
                           [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  ClassBuilder& Method(const std::string& name, void (T::*fn)(int)) {
    info_.methods[name] = {
        ArgKind::Int, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); }};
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
  ClassBuilder& Method(const std::string& name, void (T::*fn)(ObjectRef)) {
    info_.methods[name] = {ArgKind::Object, [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(std::get<ObjectRef>(a));
                           }};
    return *this;
  }
  // A condition for behaviour trees: a question about the object that must not change game state.
  ClassBuilder& Condition(const std::string& name, bool (T::*fn)()) {
    return AddCondition(name, ArgKind::None, [fn](T& t, const MethodArg&) { return (t.*fn)(); });
  }
  // A condition taking one argument (int, float, bool, std::string, const std::string& or ObjectRef).
  // (C is T or a base of T, so inherited methods can be registered on the derived class.)
  template <class C, class P>
  requires std::is_base_of_v<C, T> ClassBuilder& Condition(const std::string& name, bool (C::*fn)(P)) {
    return AddCondition(name, detail::ArgOf<P>::kind,
                        [fn](T& t, const MethodArg& a) { return (t.*fn)(detail::ArgOf<P>::From(a)); });
  }
  // An action that may take several frames: called once per tick until it answers other than Running.
  ClassBuilder& Task(const std::string& name, TaskResult (T::*fn)()) {
    return AddTask(name, ArgKind::None, [fn](T& t, const MethodArg&) { return (t.*fn)(); });
  }
  template <class C, class P>
  requires std::is_base_of_v<C, T> ClassBuilder& Task(const std::string& name, TaskResult (C::*fn)(P)) {
    return AddTask(name, detail::ArgOf<P>::kind,
                   [fn](T& t, const MethodArg& a) { return (t.*fn)(detail::ArgOf<P>::From(a)); });
  }
  // Any other signature: adapt with a lambda taking (T&, const MethodArg&).
  ClassBuilder& Method(const std::string& name, ArgKind kind, std::function<void(T&, const MethodArg&)> fn) {
    info_.methods[name] = {kind, [fn](Component& c, const MethodArg& a) { fn(static_cast<T&>(c), a); }};
    return *this;
  }
  ClassBuilder& Condition(const std::string& name, ArgKind kind,
                          std::function<bool(T&, const MethodArg&)> fn) {
    return AddCondition(name, kind, std::move(fn));
  }
  ClassBuilder& Task(const std::string& name, ArgKind kind,
                     std::function<TaskResult(T&, const MethodArg&)> fn) {
    return AddTask(name, kind, std::move(fn));
  }
  // Declares the string arguments that the registered method `name` understands (see MethodInfo).
  ClassBuilder& Accepts(const std::string& name, std::span<const std::string_view> arguments) {
    auto method = info_.methods.find(name);
    BF_ASSERT(method != info_.methods.end(), "Accepts('{}'): register the method first", name);
    method->second.acceptedArguments.assign(arguments.begin(), arguments.end());
    return *this;
  }
  ClassInfo& info() { return info_; }

 private:
  ClassBuilder& AddCondition(const std::string& name, ArgKind kind,
                             std::function<bool(T&, const MethodArg&)> fn) {
    MethodInfo& m = info_.methods[name];
    m = {kind, [fn](Component& c, const MethodArg& a) { fn(static_cast<T&>(c), a); }};
    m.role = MethodRole::Condition;
    m.test = [fn](Component& c, const MethodArg& a) { return fn(static_cast<T&>(c), a); };
    return *this;
  }
  ClassBuilder& AddTask(const std::string& name, ArgKind kind,
                        std::function<TaskResult(T&, const MethodArg&)> fn) {
    MethodInfo& m = info_.methods[name];
    m = {kind, [fn](Component& c, const MethodArg& a) { fn(static_cast<T&>(c), a); }};
    m.role = MethodRole::Task;
    m.run = [fn](Component& c, const MethodArg& a) { return fn(static_cast<T&>(c), a); };
    return *this;
  }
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
