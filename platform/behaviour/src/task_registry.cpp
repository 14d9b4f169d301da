/*
 * Keeps task factories by type name and protects the names of the built-in nodes. Register stores
 * a factory only when the name is neither built in nor taken, so a custom task cannot replace a
 * node type or an earlier registration, and Find looks the stored factory up.
 */
#include "bf/behaviour/task_registry.h"

#include <array>

namespace bf::bt {

bool TaskRegistry::IsBuiltIn(std::string_view type) {
  // These are the NodeKind names without Custom. A built-in kind left out here could be registered
  // as a custom task, and the array size has to grow with the list.
  static constexpr std::array<std::string_view, 17> kBuiltIn = {"Sequence",
                                                                "Selector",
                                                                "Parallel",
                                                                "RandomSelector",
                                                                "RandomSequence",
                                                                "Inverter",
                                                                "Succeeder",
                                                                "Repeat",
                                                                "RepeatUntilFailure",
                                                                "Cooldown",
                                                                "TimeLimit",
                                                                "Wait",
                                                                "Condition",
                                                                "Action",
                                                                "SetVariable",
                                                                "CompareVariable",
                                                                "Log"};
  for (std::string_view name : kBuiltIn) {
    if (name == type) return true;
  }
  return false;
}

bool TaskRegistry::Register(std::string type, TaskFactory factory) {
  // The first registration of a name wins; a second one returns false and leaves the stored
  // factory alone.
  if (type.empty() || !factory || IsBuiltIn(type) || factories_.count(type) != 0) return false;
  factories_.emplace(std::move(type), std::move(factory));
  return true;
}

const TaskFactory* TaskRegistry::Find(std::string_view type) const {
  auto it = factories_.find(type);
  // Points into the registry's own map, so the result must not outlive the registry.
  return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace bf::bt
