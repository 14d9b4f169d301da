#pragma once
// Turns the YAML of a tree asset into the flat node table, collecting every error it can find in one pass
// rather than stopping at the first, so a designer fixes a broken file in one go.
#include <string>
#include <string_view>
#include <vector>

#include "bf/base/diagnostic.h"
#include "bf/behaviour/task_registry.h"
#include "tree_data.h"

namespace bf::bt::detail {

struct ParsedTree {
  TreeData data;
  std::vector<Diagnostic> errors;
};

// Never throws; `file` only names the source in messages.
ParsedTree ParseTree(std::string_view yaml, std::string file, const TaskRegistry& registry);

}  // namespace bf::bt::detail
