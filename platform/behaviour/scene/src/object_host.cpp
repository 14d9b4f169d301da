/*
 * Turns a tree node's call by name into a method call on a component of the owner's object. A call
 * first finds a receiver by name and role, then reduces the node's args to one MethodArg, then
 * maps the component's answer to a tree status or a bool. When a step fails, the node gets Failure
 * or false. Components are looked up anew on each call, so nothing here goes stale when they
 * change.
 */
#include "bf/behaviour/scene/object_host.h"

#include "bf/base/log.h"
#include "bf/core/game_object.h"

#include <set>

namespace bf {
namespace {

bool Answers(const MethodInfo& m, bool condition) {
  return condition ? m.role == MethodRole::Condition : m.role != MethodRole::Condition;
}

// A tree value as a call argument; nullopt for the kinds no method parameter takes.
std::optional<MethodArg> ToMethodArg(const bt::Value& value) {
  struct Convert {
    std::optional<MethodArg> operator()(bool b) const { return b; }
    std::optional<MethodArg> operator()(int i) const { return i; }
    std::optional<MethodArg> operator()(float f) const { return f; }
    std::optional<MethodArg> operator()(const std::string& s) const { return s; }
    std::optional<MethodArg> operator()(const glm::vec3&) const { return std::nullopt; }
    // Unqualified ObjectRef is the engine's bf type, not the tree's bt one; only the id crosses
    // over.
    std::optional<MethodArg> operator()(const bt::ObjectRef& o) const { return ObjectRef(o.id); }
    std::optional<MethodArg> operator()(const bt::ObjectList&) const { return std::nullopt; }
  };
  return std::visit(Convert{}, value);
}

}  // namespace

ObjectHost::ObjectHost(Component& owner) : owner_(owner) {
  user = &owner;
}

GameObject& ObjectHost::object() const {
  return owner_.gameObject();
}

std::string ObjectHost::Label() const {
  return fmt::format("BehaviorTree on '{}'", object().name());
}

Component* ObjectHost::Receiver(std::string_view name, bool condition) const {
  for (const auto& c : object().components()) {
    const ClassInfo* info = c->classInfo();
    const MethodInfo* m = info ? info->FindMethod(name) : nullptr;
    // A method with the right name but the wrong role is passed over and the search goes on, so a
    // later component can still answer.
    if (m && Answers(*m, condition)) return c.get();
  }
  return nullptr;
}

std::optional<MethodArg> ObjectHost::ArgumentOf(const bt::Args& args) {
  const bt::Value* literal = args.Find("arg");
  // A sole literal passes under whatever key it has: {speed: 3} passes 3. The key "variable" is
  // excluded because its text names a variable to look up and is not the argument itself. If both
  // "arg" and "variable" are given, "arg" wins.
  if (!literal && args.All().size() == 1 && !args.Find("variable")) literal = &args.All().begin()->second;
  if (literal) {
    if (auto arg = ToMethodArg(*literal)) return arg;
    log::Error("{}: {}: argument {} cannot be passed to a method", Label(), args.NodeName(),
               bt::ToString(*literal));
    return std::nullopt;
  }
  if (args.Find("variable")) {
    Expected<bt::Value> value = args.Variable("variable");
    if (!value) {
      log::Error("{}: {}: {}", Label(), args.NodeName(), value.error());
      return std::nullopt;
    }
    if (auto arg = ToMethodArg(*value)) return arg;
    log::Error("{}: {}: variable '{}' holds {}, which cannot be passed to a method", Label(), args.NodeName(),
               args.String("variable", ""), bt::ToString(*value));
    return std::nullopt;
  }
  // An engaged optional holding a default MethodArg means "call without an argument"; nullopt
  // would make the callers give up before the call.
  if (args.All().empty()) return MethodArg{};
  log::Error("{}: {}: several args; name the one to pass 'arg'", Label(), args.NodeName());
  return std::nullopt;
}

bt::Status ObjectHost::CallAction(std::string_view name, const bt::Args& args) {
  Component* receiver = Receiver(name, false);
  if (!receiver) {  // the component was removed since the tree was bound
    log::Error("{}: no component has the action '{}'", Label(), name);
    return bt::Status::Failure;
  }
  std::optional<MethodArg> arg = ArgumentOf(args);
  if (!arg) return bt::Status::Failure;
  // A call that yields no result counts as Failure.
  switch (receiver->CallTask(name, *arg).value_or(TaskResult::Failure)) {
    case TaskResult::Running:
      return bt::Status::Running;
    case TaskResult::Success:
      return bt::Status::Success;
    case TaskResult::Failure:
      break;
  }
  return bt::Status::Failure;
}

bool ObjectHost::CallCondition(std::string_view name, const bt::Args& args) {
  Component* receiver = Receiver(name, true);
  if (!receiver) {
    log::Error("{}: no component has the condition '{}'", Label(), name);
    return false;
  }
  std::optional<MethodArg> arg = ArgumentOf(args);
  bool answer = false;
  // The order matters: without an argument the component is not called, and `answer` counts only
  // when the call itself succeeded.
  return arg && receiver->CallCondition(name, *arg, answer) && answer;
}

void ObjectHost::Log(std::string_view line) {
  if (line.starts_with("error:")) {
    log::Error("{}: {}", Label(), line);
  } else {
    log::Info("{}: {}", Label(), line);
  }
}

bt::HostMethods ObjectHost::Methods() const {
  // Sets merge a name that several components share; a name used in both roles appears in both
  // lists.
  std::set<std::string> actions, conditions;
  for (const auto& c : object().components()) {
    if (const ClassInfo* info = c->classInfo()) {
      info->ForEachMethod([&](const std::string& name, const MethodInfo& m) {
        (m.role == MethodRole::Condition ? conditions : actions).insert(name);
      });
    }
  }
  return {{actions.begin(), actions.end()}, {conditions.begin(), conditions.end()}};
}

}  // namespace bf
