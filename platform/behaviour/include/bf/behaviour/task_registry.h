#pragma once
// Maps a node type name used in assets to a factory of custom tasks, so game code adds leaves without
// touching this package. Register everything before parsing the trees that use it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bf/behaviour/task.h"
#include "bf/behaviour/task_fields.h"

namespace bf::bt {

// Builds one task from its node's fields; reads its fields through `fields` (errors are collected there).
// Called once when the tree is parsed (to validate the fields) and once per runner that binds the tree.
using TaskFactory = std::function<std::unique_ptr<Task>(TaskFields& fields)>;

class TaskRegistry {
 public:
  // Adds a type; false (and nothing changes) when the name is empty, a built-in node type or taken.
  bool Register(std::string type, TaskFactory factory);
  // Convenience for a task constructible from TaskFields&.
  template <class T>
  bool Register(std::string type) {
    return Register(std::move(type), [](TaskFields& fields) { return std::make_unique<T>(fields); });
  }
  // The factory for `type`, or nullptr; valid while the registry lives and is not changed.
  const TaskFactory* Find(std::string_view type) const;

  // True for the node types this package implements itself ("Sequence", "Wait", ...).
  static bool IsBuiltIn(std::string_view type);

 private:
  std::map<std::string, TaskFactory, std::less<>> factories_;
};

}  // namespace bf::bt
