#pragma once
// The tree's host for one scene object: Action and Condition nodes call methods of the object's
// components by name (the first component that has the method answers).
//   Condition -> a registered `.Condition` (bool)
//   Action    -> a registered `.Task` (Running over several ticks) or a plain method (Success)
// The argument passed is `args: {arg: 40}`, or the value of the variable `args: {variable: Target}`,
// or the only literal when there is exactly one; none without args. Scene objects pass as ObjectRef.
#include "bf/behaviour/host.h"
#include "bf/core/class_registry.h"

#include <optional>
#include <string>

namespace bf {

class GameObject;
class Component;

class ObjectHost final : public bt::Host {
 public:
  // Serves the object `owner` is attached to (looked up at each call, so the host may be made
  // before the component is attached); `owner` must outlive the host.
  explicit ObjectHost(Component& owner);

  bt::Status CallAction(std::string_view name, const bt::Args& args) override;
  bool CallCondition(std::string_view name, const bt::Args& args) override;
  void Log(std::string_view line) override;
  bt::HostMethods Methods() const override;

  // The MethodArg a node's args stand for, or nullopt (with an error line) when they cannot be one.
  std::optional<MethodArg> ArgumentOf(const bt::Args& args);

 private:
  Component* Receiver(std::string_view name, bool condition) const;
  GameObject& object() const;
  std::string Label() const;
  Component& owner_;
};

}  // namespace bf
