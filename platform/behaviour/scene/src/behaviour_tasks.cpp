/*
 * Holds one process-wide registry of custom task factories and a count of accepted registrations,
 * which lets a cache of parsed trees notice that the set of tasks has changed.
 */
#include "bf/behaviour/scene/behaviour_tasks.h"

#include "bf/behaviour/scene/behavior_tree.h"

namespace bf {
namespace {

bt::TaskRegistry& MutableRegistry() {
  static bt::TaskRegistry registry;
  return registry;
}
int generation = 0;

}  // namespace

bool BehaviourTasks::Register(std::string type, bt::TaskFactory factory) {
  if (!MutableRegistry().Register(std::move(type), std::move(factory))) return false;
  // A refused registration leaves the count alone, so trees parsed earlier stay current.
  ++generation;
  return true;
}

const bt::TaskRegistry& BehaviourTasks::Registry() {
  return MutableRegistry();
}

int BehaviourTasks::Generation() {
  return generation;
}

BehaviorTree& TreeOf(const bt::Context& context) {
  return *static_cast<BehaviorTree*>(context.user());
}

}  // namespace bf
