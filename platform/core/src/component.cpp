/*
 * Switches a component on and off and calls its methods by name. The Call methods go through
 * Resolve, which finds the method in the registered ClassInfo and converts the argument before
 * anything runs. Delayed calls and routines are handed to the world reached through object_, which
 * is used unchecked, so the component must belong to an object by then.
 */
#include "bf/core/component.h"

#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"

#include <typeindex>

namespace bf {

Transform& Component::transform() const {
  return object_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the world is told, so that its re-evaluation sees the new value. The object's own
  // active flag is passed back unchanged.
  enabled_ = enabled;
  object_->world().SetActiveInternal(*object_, object_->activeSelf());  // re-evaluates call points
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !removed_ && object_->activeInHierarchy();
}

// Can be null when the registry has no entry for the class; HasMethod and Resolve both check for
// that.
const ClassInfo* Component::classInfo() const {
  return ClassRegistry::Get().Find(std::type_index(typeid(*this)));
}

bool Component::HasMethod(std::string_view method) const {
  const ClassInfo* info = classInfo();
  return info && info->FindMethod(method);
}

// Runs the method without looking at its role. False means that it was not found or could not take
// the argument, which Resolve has logged.
bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
  MethodArg converted;
  const MethodInfo* m = Resolve(method, arg, converted);
  if (!m) return false;
  m->invoke(*this, converted);
  return true;
}

// The return value tells whether the condition was run, not what it answered. The answer goes to
// out, which stays untouched on false.
bool Component::CallCondition(std::string_view method, const MethodArg& arg, bool& out) {
  MethodArg converted;
  const MethodInfo* m = Resolve(method, arg, converted);
  if (!m) return false;
  if (m->role != MethodRole::Condition) {
    log::Error("{}.{} on '{}' is not a condition", classInfo()->name, method, object_->name());
    return false;
  }
  out = m->test(*this, converted);
  return true;
}

// An empty result means nothing was run, which differs from a task that ran and reported its own
// result.
std::optional<TaskResult> Component::CallTask(std::string_view method, const MethodArg& arg) {
  MethodArg converted;
  const MethodInfo* m = Resolve(method, arg, converted);
  if (!m) return std::nullopt;
  switch (m->role) {
    case MethodRole::Task:
      return m->run(*this, converted);
    case MethodRole::Action:
      m->invoke(*this, converted);
      // An action reports nothing itself, so it counts as done once invoke returns.
      return TaskResult::Success;
    case MethodRole::Condition:
      break;
  }
  log::Error("{}.{} on '{}' is a condition, not an action", classInfo()->name, method, object_->name());
  return std::nullopt;
}

// On success converted holds the argument in the kind the method takes, and callers must pass that
// on instead of arg. A non-null result also proves that classInfo() is not null, which the
// callers' error messages rely on.
const MethodInfo* Component::Resolve(std::string_view method, const MethodArg& arg,
                                     MethodArg& converted) const {
  const ClassInfo* info = classInfo();
  const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
  if (!m) {
    log::Error("{} on '{}' has no method '{}'", info ? info->name : "component", object_->name(), method);
    return nullptr;
  }
  if (!ConvertArg(arg, m->kind, converted)) {
    log::Error("{}.{} on '{}' cannot take {}", info->name, method, object_->name(), DescribeArg(arg));
    return nullptr;
  }
  return m;
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  // Checked now so that a wrong name is logged where the call is scheduled.
  if (!HasMethod(method)) {
    log::Error("scheduled call of unknown method '{}' on '{}'", method, object_->name());
    return;
  }
  object_->world().Schedule(*this, std::string(method), delaySeconds);
}
void Component::CancelInvoke() {
  object_->world().CancelScheduled(*this, {});
}
void Component::CancelInvoke(std::string_view method) {
  object_->world().CancelScheduled(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
  return object_->world().IsScheduled(*this, method);
}

void Component::StartRoutine(Routine routine) {
  object_->world().StartRoutine(*this, std::move(routine));
}
void Component::StopAllRoutines() {
  object_->world().StopRoutines(*this);
}

}  // namespace bf
