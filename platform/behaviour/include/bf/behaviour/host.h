#pragma once
// What a tree needs from the object that runs it: the scene-object layer implements this to route Action
// and Condition calls to the methods of its components.
#include <string>
#include <string_view>
#include <vector>

#include "bf/behaviour/args.h"
#include "bf/behaviour/status.h"

namespace bf::bt {

// The method names a host can answer, checked against a tree when it is bound.
struct HostMethods {
  std::vector<std::string> actions;
  std::vector<std::string> conditions;
};

class Host {
 public:
  virtual ~Host() = default;

  // Runs the named action one step; Running means "call me again next tick".
  virtual Status CallAction(std::string_view name, const Args& args) = 0;
  // Evaluates the named condition; must not change game state (it may be re-checked every tick).
  virtual bool CallCondition(std::string_view name, const Args& args) = 0;
  // Called when an action that last answered Running is interrupted and will not be called again.
  virtual void AbortAction(std::string_view name, const Args& args) {
    (void)name;
    (void)args;
  }
  // One line of output from a Log node or a runtime error.
  virtual void Log(std::string_view line) = 0;
  // Every action and condition name CallAction/CallCondition understand.
  virtual HostMethods Methods() const = 0;

  // Free for custom tasks to reach the host's own data (the scene object, its components); not owned.
  void* user = nullptr;
};

}  // namespace bf::bt
