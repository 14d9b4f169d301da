#pragma once
// Runs one tree for one runner: per-node state (which child is active, elapsed time, repeat counts) and the
// custom task instances, indexed like the tree's node table. The blackboard, host and generator come in with
// each call so the owning TreeRunner stays movable.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bf/behaviour/blackboard.h"
#include "bf/behaviour/host.h"
#include "bf/behaviour/random_source.h"
#include "bf/behaviour/status.h"
#include "bf/behaviour/task.h"
#include "tree_data.h"

namespace bf::bt::detail {

// What one call into the executor works on; only referenced for the duration of that call.
struct Frame {
  Host& host;
  Blackboard& variables;
  RandomSource& random;
  float dt = 0.0f;
  double time = 0.0;
};

class Executor {
 public:
  // `tree` must outlive the executor. Builds one task per custom node.
  explicit Executor(const TreeData& tree);
  ~Executor();

  // Ticks the root once.
  Status Tick(Frame& frame);
  // Interrupts every active node, deepest first (tasks get OnEnd(aborted = true)).
  void AbortAll(Frame& frame);
  const std::string& LastError() const { return lastError_; }

 private:
  struct NodeState {
    bool active = false;
    int cursor = 0;        // composites: position of the running child in `order` (or children)
    double elapsed = 0.0;  // Wait, TimeLimit
    int iterations = 0;    // Repeat
    double readyAt = -std::numeric_limits<double>::infinity();  // Cooldown; survives restarts
    std::vector<int> order;                                     // Random composites: shuffled child positions
    std::vector<std::optional<Status>> results;                 // Parallel: finished children
  };

  Status TickNode(int id);
  void Enter(int id);
  Status Update(int id);
  void Abort(int id);

  Status UpdateOrdered(int id, bool sequence);
  Status UpdateParallel(int id);
  int ChildAt(int id, int position) const;
  // Lower-priority abort: restarts at an earlier child whose guard conditions now hold.
  void Reevaluate(int id);
  // Whether a node can be checked without side effects (a Condition, CompareVariable or Inverter of one).
  bool IsGuardLeaf(int id) const;
  bool EvaluateGuardLeaf(int id);
  // Nullopt when the node has no guard; else whether all its guard conditions hold.
  std::optional<bool> GuardHolds(int id);

  bool Compare(int id);
  Status SetVariable(int id);
  std::string Interpolate(const std::string& message) const;
  void ReportError(int id, const std::string& message);
  Context MakeContext(int id);

  const TreeData& tree_;
  std::vector<NodeState> states_;
  std::vector<std::unique_ptr<Task>> tasks_;
  Frame* frame_ = nullptr;
  std::string lastError_;
};

}  // namespace bf::bt::detail
