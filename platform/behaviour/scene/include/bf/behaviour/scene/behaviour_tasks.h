#pragma once
// Custom tree node types written by game code, available to every tree asset loaded after they are
// registered (register at start-up, before scenes load):
//   BehaviourTasks::Register<MoveTo>("MoveTo");
// Inside a task, the scene object is one call away: `TreeOf(context).gameObject()`.
#include "bf/behaviour/context.h"
#include "bf/behaviour/task_registry.h"

#include <string>

namespace bf {

class BehaviorTree;

class BehaviourTasks {
 public:
  // Adds a node type; false when the name is empty, built in or taken.
  static bool Register(std::string type, bt::TaskFactory factory);
  template <class T>
  static bool Register(std::string type) {
    return Register(std::move(type), [](bt::TaskFields& fields) { return std::make_unique<T>(fields); });
  }
  static const bt::TaskRegistry& Registry();
  // Grows with every registration, so trees parsed before a type existed are parsed again.
  static int Generation();
};

// The component running the tree that `context` belongs to.
BehaviorTree& TreeOf(const bt::Context& context);

}  // namespace bf
