/*
 * Runs a parsed behaviour tree one tick at a time, starting at node 0. The tree itself is only
 * read; progress lives in states_ and custom task instances in tasks_, both indexed by node id.
 * TickNode enters an inactive node, updates it and closes it once it is no longer Running, while
 * Abort closes a running subtree early. frame_ is set only during Tick and AbortAll, and the node
 * methods that reach the host, variables, random source or clock depend on it.
 */
#include "executor.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace bf::bt::detail {
namespace {

// Float dt summed over many ticks drifts below the exact total (0.4f * 3 < 1.2f); a microsecond of slack
// keeps a Wait from overrunning by a whole frame.
constexpr double kTimeSlack = 1e-5;

// Sets `frame_` for the duration of one public call.
class FrameScope {
 public:
  // The destructor clears the slot on an exception too, so no pointer to the caller's frame
  // outlives the call. Scopes must not nest: the inner one would leave the outer with a null
  // frame.
  FrameScope(Frame*& slot, Frame& frame) : slot_(slot) { slot_ = &frame; }
  ~FrameScope() { slot_ = nullptr; }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

 private:
  Frame*& slot_;
};

// Lets an int and a float be compared, so 2 equals 2.0. A bool is not a number here.
std::optional<double> AsNumber(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) return *f;
  return std::nullopt;
}

// A value counts as unset when it is its type's zero or empty form. A list is set as soon as it
// has an entry, whatever the ids in it.
bool IsSet(const Value& value) {
  struct Visitor {
    bool operator()(bool v) const { return v; }
    bool operator()(int v) const { return v != 0; }
    bool operator()(float v) const { return v != 0.0f; }
    bool operator()(const std::string& v) const { return !v.empty(); }
    bool operator()(const glm::vec3& v) const { return v != glm::vec3(0.0f); }
    bool operator()(ObjectRef v) const { return v.id != 0; }
    bool operator()(const ObjectList& v) const { return !v.empty(); }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace

// Each custom node gets one task instance, reused for every run of that node. What a task keeps in
// its members therefore carries over unless its OnStart resets it.
Executor::Executor(const TreeData& tree)
    : tree_(tree), states_(tree.nodes.size()), tasks_(tree.nodes.size()) {
  for (std::size_t id = 0; id < tree.nodes.size(); ++id) {
    const NodeDef& node = tree.nodes[id];
    if (node.kind != NodeKind::Custom || !node.factory || !node.fields) continue;
    // The factory works on a copy, so nothing it does to the fields reaches the tree.
    TaskFields fields = *node.fields;
    try {
      tasks_[id] = (*node.factory)(fields);
    } catch (const std::exception&) {
      tasks_[id] = nullptr;  // reported as a runtime error when the node runs
    }
  }
}

Executor::~Executor() = default;

Status Executor::Tick(Frame& frame) {
  FrameScope scope(frame_, frame);
  if (tree_.nodes.empty()) return Status::Failure;
  return TickNode(0);
}

// Running actions and tasks are told that they were cut short, and the next Tick enters the root
// afresh.
void Executor::AbortAll(Frame& frame) {
  FrameScope scope(frame_, frame);
  if (!tree_.nodes.empty()) Abort(0);
}

Context Executor::MakeContext(int id) {
  const NodeDef& node = tree_.nodes[id];
  return Context{frame_->host, frame_->variables, frame_->random, frame_->dt, frame_->time, node.label};
}

// Only random nodes fill order; the others use the position as it is. With order {2, 0, 1},
// position 0 is child 2.
int Executor::ChildAt(int id, int position) const {
  const NodeState& state = states_[id];
  const int index = state.order.empty() ? position : state.order[position];
  return tree_.nodes[id].children[index];
}

Status Executor::TickNode(int id) {
  if (!states_[id].active) Enter(id);
  const Status result = Update(id);
  if (result != Status::Running && states_[id].active) {
    states_[id].active = false;
    if (Task* task = tasks_[id].get()) {
      Context context = MakeContext(id);
      // False says the node finished by itself; Abort passes true.
      task->OnEnd(context, false);
    }
  }
  return result;
}

// Resets a node's progress for a new run. readyAt is not reset, because a cooldown has to outlast
// the run that started it.
void Executor::Enter(int id) {
  const NodeDef& node = tree_.nodes[id];
  NodeState& state = states_[id];
  state.active = true;
  state.cursor = 0;
  state.elapsed = 0.0;
  state.iterations = 0;
  state.order.clear();
  state.results.clear();
  if (node.kind == NodeKind::RandomSelector || node.kind == NodeKind::RandomSequence) {
    const int n = static_cast<int>(node.children.size());
    state.order.resize(n);
    for (int i = 0; i < n; ++i) state.order[i] = i;
    // A Fisher-Yates shuffle from the end. The order is drawn once per run, so a child that stays
    // Running keeps its place from tick to tick.
    for (int i = n - 1; i > 0; --i) std::swap(state.order[i], state.order[frame_->random.Below(i + 1)]);
  }
  // An empty slot marks a child that has not finished; UpdateParallel needs one slot per child.
  if (node.kind == NodeKind::Parallel) state.results.assign(node.children.size(), std::nullopt);
  if (Task* task = tasks_[id].get()) {
    Context context = MakeContext(id);
    task->OnStart(context);
  }
}

void Executor::Abort(int id) {
  NodeState& state = states_[id];
  // Stopping here skips no running child, because a node does not finish with a child still
  // active: Parallel and TimeLimit abort theirs first.
  if (!state.active) return;
  // Children are closed before their parent.
  for (int child : tree_.nodes[id].children) Abort(child);
  const NodeDef& node = tree_.nodes[id];
  if (node.kind == NodeKind::Action) {
    const Args args(node.args, frame_->variables, node.label);
    frame_->host.AbortAction(node.call, args);
  } else if (Task* task = tasks_[id].get()) {
    Context context = MakeContext(id);
    task->OnEnd(context, true);
  }
  state.active = false;
}

Status Executor::Update(int id) {
  const NodeDef& node = tree_.nodes[id];
  NodeState& state = states_[id];
  switch (node.kind) {
    case NodeKind::Sequence:
    case NodeKind::RandomSequence:
      return UpdateOrdered(id, true);
    case NodeKind::Selector:
    case NodeKind::RandomSelector:
      return UpdateOrdered(id, false);
    case NodeKind::Parallel:
      return UpdateParallel(id);
    case NodeKind::Inverter: {
      const Status result = TickNode(node.children[0]);
      if (result == Status::Running) return result;
      return result == Status::Success ? Status::Failure : Status::Success;
    }
    case NodeKind::Succeeder:
      return TickNode(node.children[0]) == Status::Running ? Status::Running : Status::Success;
    case NodeKind::Repeat: {
      // One run of the child per tick at most, so repeating an instant child never stalls a frame.
      const Status result = TickNode(node.children[0]);
      if (result == Status::Running) return result;
      if (result == Status::Failure && node.stopOnFailure) return Status::Failure;
      // A failed run counts as well unless stopOnFailure is set. With count 3 and an instant child
      // the node returns Running, Running, Success over three ticks.
      ++state.iterations;
      if (!node.forever && state.iterations >= node.count) return Status::Success;
      return Status::Running;
    }
    case NodeKind::RepeatUntilFailure: {
      const Status result = TickNode(node.children[0]);
      // A child that succeeded also gives Running here, and the next tick enters it again.
      return result == Status::Failure ? Status::Success : Status::Running;
    }
    case NodeKind::Cooldown: {
      const int child = node.children[0];
      // The cooldown blocks only a new start; a child already running is let through. With 5
      // seconds and a child that ends at time 10, starts fail until 15.
      if (!states_[child].active && frame_->time + kTimeSlack < state.readyAt) return Status::Failure;
      const Status result = TickNode(child);
      // Success and failure both start the cooldown. An aborted child does not, since Abort leaves
      // readyAt alone.
      if (result != Status::Running) state.readyAt = frame_->time + node.seconds;
      return result;
    }
    case NodeKind::TimeLimit: {
      // The tick that enters the node counts too. With a limit of 1.0 and dt 0.4 the sum goes 0.4,
      // 0.8, 1.2, so the third tick aborts a child that is still running.
      state.elapsed += frame_->dt;
      const int child = node.children[0];
      const Status result = TickNode(child);
      if (result == Status::Running && state.elapsed + kTimeSlack >= node.seconds) {
        Abort(child);
        return Status::Failure;
      }
      // A child that finishes in the very tick the limit is reached keeps its own result.
      return result;
    }
    case NodeKind::Wait:
      // The first tick's dt counts, so a Wait of 1.2 at dt 0.4 succeeds on the third tick and a
      // Wait of 0 succeeds at once.
      state.elapsed += frame_->dt;
      return state.elapsed + kTimeSlack >= node.seconds ? Status::Success : Status::Running;
    case NodeKind::Condition: {
      const Args args(node.args, frame_->variables, node.label);
      return frame_->host.CallCondition(node.call, args) ? Status::Success : Status::Failure;
    }
    case NodeKind::Action: {
      const Args args(node.args, frame_->variables, node.label);
      return frame_->host.CallAction(node.call, args);
    }
    case NodeKind::SetVariable:
      return SetVariable(id);
    case NodeKind::CompareVariable:
      return Compare(id) ? Status::Success : Status::Failure;
    case NodeKind::Log:
      frame_->host.Log(Interpolate(node.message));
      return Status::Success;
    case NodeKind::Custom: {
      Task* task = tasks_[id].get();
      if (task == nullptr) {
        ReportError(id, "its task could not be created");
        return Status::Failure;
      }
      Context context = MakeContext(id);
      return task->OnUpdate(context);
    }
  }
  return Status::Failure;
}

// Sequence and selector share one loop: keepGoing is the result that moves on to the next child,
// and the first other result is returned. The cursor survives between ticks, so children already
// passed are not run again while a later one is Running. Without children a sequence succeeds and
// a selector fails.
Status Executor::UpdateOrdered(int id, bool sequence) {
  const NodeDef& node = tree_.nodes[id];
  const Status keepGoing = sequence ? Status::Success : Status::Failure;
  // This has to come before the loop, which then continues from the cursor that Reevaluate may
  // have moved back. On a fresh entry the cursor is 0 and there is nothing to check.
  if (node.abort == AbortMode::LowerPriority) Reevaluate(id);
  const int count = static_cast<int>(node.children.size());
  while (states_[id].cursor < count) {
    const Status result = TickNode(ChildAt(id, states_[id].cursor));
    if (result == Status::Running) return result;
    if (result != keepGoing) return result;
    ++states_[id].cursor;
  }
  return keepGoing;
}

// Lets an earlier child take control back. If a selector is running child 2 and the guard of child
// 0 now holds, child 2 is aborted and the cursor returns to 0. The earliest child whose guard
// holds wins.
void Executor::Reevaluate(int id) {
  NodeState& state = states_[id];
  for (int position = 0; position < state.cursor; ++position) {
    if (GuardHolds(ChildAt(id, position)).value_or(false)) {
      // Must run before the cursor moves, since the cursor is what identifies the running child.
      Abort(ChildAt(id, state.cursor));
      state.cursor = position;
      return;
    }
  }
}

// These nodes answer within one call and keep no progress in states_, so they can be evaluated
// without being entered. An inverter qualifies when what it wraps does.
bool Executor::IsGuardLeaf(int id) const {
  const NodeDef& node = tree_.nodes[id];
  if (node.kind == NodeKind::Condition || node.kind == NodeKind::CompareVariable) return true;
  return node.kind == NodeKind::Inverter && IsGuardLeaf(node.children[0]);
}

bool Executor::EvaluateGuardLeaf(int id) {
  const NodeDef& node = tree_.nodes[id];
  switch (node.kind) {
    case NodeKind::Condition: {
      const Args args(node.args, frame_->variables, node.label);
      return frame_->host.CallCondition(node.call, args);
    }
    case NodeKind::CompareVariable:
      return Compare(id);
    case NodeKind::Inverter:
      return !EvaluateGuardLeaf(node.children[0]);
    default:
      return false;
  }
}

// Gives nullopt for a node without a guard. Reevaluate treats that as not holding, so an unguarded
// child never interrupts a later one.
std::optional<bool> Executor::GuardHolds(int id) {
  const NodeDef& node = tree_.nodes[id];
  if (IsGuardLeaf(id)) return EvaluateGuardLeaf(id);
  if (node.kind != NodeKind::Sequence) return std::nullopt;
  // A sequence's guard is its leading run of conditions: "if the hero is in range, attack".
  bool any = false;
  for (int child : node.children) {
    if (!IsGuardLeaf(child)) break;
    any = true;
    // One false condition settles it, and the conditions after it are not called.
    if (!EvaluateGuardLeaf(child)) return false;
  }
  return any ? std::optional<bool>(true) : std::nullopt;
}

Status Executor::UpdateParallel(int id) {
  const NodeDef& node = tree_.nodes[id];
  NodeState& state = states_[id];
  const int count = static_cast<int>(node.children.size());
  int succeeded = 0;
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    // A finished child keeps its result and is not ticked again while the others run.
    if (!state.results[i]) {
      const Status result = TickNode(node.children[i]);
      if (result != Status::Running) state.results[i] = result;
    }
    if (state.results[i] == Status::Success) ++succeeded;
    if (state.results[i] == Status::Failure) ++failed;
  }
  std::optional<Status> outcome;
  // Failure is checked first: when both policies are met in the same tick, the cautious answer wins.
  if ((node.failurePolicy == ParallelPolicy::One && failed > 0) ||
      (node.failurePolicy == ParallelPolicy::All && failed == count)) {
    outcome = Status::Failure;
  } else if ((node.successPolicy == ParallelPolicy::One && succeeded > 0) ||
             (node.successPolicy == ParallelPolicy::All && succeeded == count)) {
    outcome = Status::Success;
  } else if (succeeded + failed == count) {
    outcome = Status::Failure;  // everything finished and neither policy was met
  }
  if (!outcome) return Status::Running;
  // Stops the children still Running; for finished ones Abort returns at once. With failure policy
  // One, results of Success, Running and Failure end the node as Failure and abort the second
  // child.
  for (int child : node.children) Abort(child);
  return *outcome;
}

bool Executor::Compare(int id) {
  const NodeDef& node = tree_.nodes[id];
  const Value* left = frame_->variables.Find(node.variable);
  // These two operators come first because they accept a missing variable, which the others report
  // as an error.
  if (node.op == CompareOp::IsSet) return left != nullptr && IsSet(*left);
  if (node.op == CompareOp::IsNotSet) return left == nullptr || !IsSet(*left);
  if (left == nullptr) {
    ReportError(id, fmt::format("no variable '{}'", node.variable));
    return false;
  }
  // A literal value takes precedence over a second variable.
  const Value* right = node.value ? &*node.value : frame_->variables.Find(node.otherVariable);
  if (right == nullptr) {
    ReportError(id, fmt::format("no variable '{}'", node.otherVariable));
    return false;
  }
  const auto a = AsNumber(*left);
  const auto b = AsNumber(*right);
  // Numbers are handled before the type check below, which would refuse an int against a float.
  if (a && b) {
    switch (node.op) {
      case CompareOp::Equal:
        return *a == *b;
      case CompareOp::NotEqual:
        return *a != *b;
      case CompareOp::Less:
        return *a < *b;
      case CompareOp::LessOrEqual:
        return *a <= *b;
      case CompareOp::Greater:
        return *a > *b;
      case CompareOp::GreaterOrEqual:
        return *a >= *b;
      default:
        return false;
    }
  }
  if (left->index() != right->index()) {
    ReportError(id, fmt::format("cannot compare {} '{}' with {} {}", TypeName(TypeOf(*left)), node.variable,
                                TypeName(TypeOf(*right)), ToString(*right)));
    return false;
  }
  // Equality works for any two values of the same type; past this point only strings can be
  // ordered. They compare character by character, so "10" is less than "9".
  if (node.op == CompareOp::Equal) return *left == *right;
  if (node.op == CompareOp::NotEqual) return *left != *right;
  const auto* ls = std::get_if<std::string>(left);
  const auto* rs = std::get_if<std::string>(right);
  if (ls == nullptr || rs == nullptr) {
    ReportError(id, fmt::format("{} values can only be compared with == or !=", TypeName(TypeOf(*left))));
    return false;
  }
  switch (node.op) {
    case CompareOp::Less:
      return *ls < *rs;
    case CompareOp::LessOrEqual:
      return *ls <= *rs;
    case CompareOp::Greater:
      return *ls > *rs;
    case CompareOp::GreaterOrEqual:
      return *ls >= *rs;
    default:
      return false;
  }
}

Status Executor::SetVariable(int id) {
  const NodeDef& node = tree_.nodes[id];
  // Filled as a copy, so Set never receives a reference into the blackboard it is changing, even
  // when a variable is copied to itself.
  Value value;
  if (node.value) {
    value = *node.value;
  } else {
    const Value* source = frame_->variables.Find(node.otherVariable);
    if (source == nullptr) {
      ReportError(id, fmt::format("no variable '{}' to copy from", node.otherVariable));
      return Status::Failure;
    }
    value = *source;
  }
  // The blackboard's type rules apply here: an int goes into a float variable, while a string into
  // an int variable makes the node fail.
  const Expected<void> outcome = frame_->variables.Set(node.variable, std::move(value));
  if (!outcome) {
    ReportError(id, outcome.error());
    return Status::Failure;
  }
  return Status::Success;
}

// Replaces each {name} with that variable's current value. If X does not exist, "go {X}!" becomes
// "go <no X>!", so a misspelt name shows up in the log line.
std::string Executor::Interpolate(const std::string& message) const {
  std::string out;
  std::size_t pos = 0;
  while (pos < message.size()) {
    const std::size_t open = message.find('{', pos);
    // When there is no opening brace, close becomes npos too, so the one test below covers both a
    // missing and an unclosed brace. The rest of the text is then copied unchanged.
    const std::size_t close = open == std::string::npos ? open : message.find('}', open);
    if (close == std::string::npos) {
      out.append(message, pos);
      break;
    }
    out.append(message, pos, open - pos);
    const std::string name = message.substr(open + 1, close - open - 1);
    const Value* value = frame_->variables.Find(name);
    out += value ? ToString(*value) : "<no " + name + ">";
    pos = close + 1;
  }
  return out;
}

void Executor::ReportError(int id, const std::string& message) {
  const NodeDef& node = tree_.nodes[id];
  std::string line = fmt::format("{}:{}: {}: {}", tree_.file, node.line, node.label, message);
  // A failing check inside a loop would otherwise repeat the same line every frame.
  if (line == lastError_) return;
  // Only a repeat of the latest line is held back; a different error in between lets the earlier
  // one through again.
  lastError_ = std::move(line);
  frame_->host.Log("error: " + lastError_);
}

}  // namespace bf::bt::detail
