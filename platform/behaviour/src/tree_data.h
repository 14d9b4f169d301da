#pragma once
// The node table of a parsed tree: one flat, immutable array shared by every runner of the tree. Runtime
// state lives in Executor, indexed by the same node ids.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bf/behaviour/args.h"
#include "bf/behaviour/task_fields.h"
#include "bf/behaviour/task_registry.h"
#include "bf/behaviour/tree.h"
#include "bf/behaviour/value.h"

namespace bf::bt::detail {

enum class NodeKind {
  Sequence,
  Selector,
  Parallel,
  RandomSelector,
  RandomSequence,
  Inverter,
  Succeeder,
  Repeat,
  RepeatUntilFailure,
  Cooldown,
  TimeLimit,
  Wait,
  Condition,
  Action,
  SetVariable,
  CompareVariable,
  Log,
  Custom,
};

enum class AbortMode { None, LowerPriority };
enum class ParallelPolicy { One, All };
enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, IsSet, IsNotSet };

struct NodeDef {
  NodeKind kind = NodeKind::Sequence;
  std::string type;   // as written in the asset
  std::string name;   // optional `name`
  std::string label;  // "Wait 'Pause'" or "Wait", for messages
  int line = 0;
  int column = 0;
  std::vector<int> children;

  // Composites and decorators.
  AbortMode abort = AbortMode::None;
  ParallelPolicy successPolicy = ParallelPolicy::All;
  ParallelPolicy failurePolicy = ParallelPolicy::One;
  double seconds = 0.0;  // Wait, Cooldown, TimeLimit
  int count = 0;         // Repeat; 0 with forever
  bool forever = false;
  bool stopOnFailure = false;

  // Leaves.
  std::string call;  // Condition, Action
  ArgMap args;
  int callLine = 0;
  int callColumn = 0;
  std::string variable;        // SetVariable, CompareVariable
  std::optional<Value> value;  // SetVariable, CompareVariable literal
  std::string otherVariable;   // SetVariable `from`, CompareVariable `other`
  CompareOp op = CompareOp::Equal;
  std::string message;  // Log

  // Custom tasks: the factory and the fields it reads, replayed for every runner.
  std::shared_ptr<const TaskFactory> factory;
  std::optional<TaskFields> fields;
};

struct TreeData {
  std::string name;
  std::string file;
  std::vector<VariableDeclaration> variables;
  std::vector<NodeDef> nodes;  // nodes[0] is the root
};

}  // namespace bf::bt::detail
