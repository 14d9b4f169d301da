#pragma once
// The base of every behaviour attached to a scene object. The engine calls, in this order:
//   OnCreate     once, when the component first exists on an active object
//   OnEnable     each time it becomes enabled and active in the hierarchy
//   OnStart      once, before its first OnUpdate (at the start of the next frame's update)
//   OnUpdate     every frame while enabled and active
//   OnLateUpdate every frame, after all OnUpdate calls, scheduled calls and routines
//   OnTriggerEnter / OnTriggerExit  when another collider enters or leaves a trigger on the object
//   OnDisable    each time it stops being enabled and active (also before removal)
//   OnRemove     once, when it is removed (at the end of the frame of the removal)
// Public fields are scene data, listed in Fields().
#include "bf/core/class_registry.h"
#include "bf/core/fields.h"
#include "bf/core/handle.h"
#include "bf/core/routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bf {

class GameObject;
class Transform;

// Where a component reports a name in its scene data that nothing answers to (see CheckBindings).
class BindingReport {
 public:
  virtual ~BindingReport() = default;
  // `field` is the component's field that holds the name ("onClick", "buttonName").
  virtual void Unknown(std::string_view field, const std::string& message) = 0;
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  uint64_t id() const { return id_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // The registered class of this component (nullptr for unregistered test classes).
  const ClassInfo* classInfo() const;

  // Calls a registered method by name; false (with an error line) when there is none or the
  // argument does not fit.
  bool CallMethod(std::string_view method, const MethodArg& arg = {});
  bool HasMethod(std::string_view method) const;
  // Evaluates a registered condition into `out`; false (with an error line) when there is no
  // condition of that name or the argument does not fit.
  bool CallCondition(std::string_view method, const MethodArg& arg, bool& out);
  // Runs one step of a registered task (a plain method counts as Success); nullopt (with an error
  // line) when there is no such task or method, it is a condition, or the argument does not fit.
  std::optional<TaskResult> CallTask(std::string_view method, const MethodArg& arg = {});

  // Scheduled call of a registered method after `delaySeconds` of scaled time. Dropped when the
  // object is removed.
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Starts a timed routine owned by this component (see routine.h).
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  virtual void Fields(FieldVisitor&) {}
  // Runs once the scene or template copy holding the component is built and its references are
  // resolved: reports each name in its data (a method a button calls, a button ID) that nothing
  // answers to, so that a misspelt name is an asset problem instead of a press that does nothing.
  virtual void CheckBindings(BindingReport&) {}

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnRemove() {}

 private:
  friend class World;
  friend class GameObject;
  // The method and its converted argument, or nullptr after logging why the call cannot be made.
  const MethodInfo* Resolve(std::string_view method, const MethodArg& arg, MethodArg& converted) const;
  GameObject* object_ = nullptr;
  uint64_t id_ = 0;
  bool enabled_ = true;
  bool created_ = false;  // OnCreate has run
  bool live_ = false;     // OnEnable ran and OnDisable has not yet
  bool started_ = false;  // OnStart has run
  bool removed_ = false;  // removal requested
};

template <class T>
uint64_t Ref<T>::ComponentId(const T* c) {
  return static_cast<const Component*>(c)->id();
}

}  // namespace bf
