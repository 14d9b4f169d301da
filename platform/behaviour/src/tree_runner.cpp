/*
 * Runs one tree at a time against a host and keeps the variables, clock and run state that outlast
 * a single Executor. Bind or Replace must succeed before Start can work, and Tick advances the
 * tree only while it is running, enabled and not paused. The executor refers to the data of tree_,
 * so the two are exchanged together, after AbortAll has ended the old tree's active nodes.
 */
#include "bf/behaviour/tree_runner.h"

#include <cmath>

#include "executor.h"
#include "tree_data.h"

namespace bf::bt {
namespace {

// The blackboard for `tree`: declared variables take their value from `current` when it has one of the same
// type, else the declared default. With `keepUndeclared`, other variables of `current` carry over too.
Blackboard MergeVariables(const Tree& tree, const Blackboard& current, bool keepUndeclared) {
  Blackboard merged;
  for (const VariableDeclaration& declaration : tree.Variables()) {
    const Value* existing = current.Find(declaration.name);
    // The types must match exactly, with no conversion: a current int does not carry over to a
    // variable declared as float, which gets its default instead.
    const bool keep = existing != nullptr && TypeOf(*existing) == declaration.type;
    (void)merged.Set(declaration.name, keep ? *existing : declaration.initial);
  }
  if (keepUndeclared) {
    for (const std::string& name : current.Names()) {
      if (!merged.Has(name)) (void)merged.Set(name, *current.Find(name));
    }
  }
  return merged;
}

}  // namespace

TreeRunner::TreeRunner(Host& host) : host_(&host) {}
TreeRunner::~TreeRunner() = default;
TreeRunner::TreeRunner(TreeRunner&&) noexcept = default;
TreeRunner& TreeRunner::operator=(TreeRunner&&) noexcept = default;

std::vector<Diagnostic> TreeRunner::Bind(std::shared_ptr<const Tree> tree) {
  if (tree == nullptr) return {{"", 0, 0, "", "", "no tree to bind"}};
  // Checked before anything changes, so a tree the host cannot serve leaves the previous one bound
  // and running.
  std::vector<Diagnostic> errors = tree->Validate(host_->Methods());
  if (!errors.empty()) return errors;
  // Has to come before the variables and executor are replaced, because tasks being ended still
  // work on the old ones.
  AbortAll();
  variables_ = MergeVariables(*tree, variables_, true);
  tree_ = std::move(tree);
  executor_ = std::make_unique<detail::Executor>(tree_->Data());
  state_ = RunState::Stopped;
  lastStatus_.reset();
  return {};
}

std::vector<Diagnostic> TreeRunner::Replace(std::shared_ptr<const Tree> tree) {
  if (tree == nullptr) return {{"", 0, 0, "", "", "no tree to replace with"}};
  std::vector<Diagnostic> errors = tree->Validate(host_->Methods());
  if (!errors.empty()) return errors;
  const bool wasRunning = state_ == RunState::Running;
  AbortAll();
  // Unlike Bind, this drops variables the new tree does not declare.
  variables_ = MergeVariables(*tree, variables_, false);
  tree_ = std::move(tree);
  executor_ = std::make_unique<detail::Executor>(tree_->Data());
  // A running tree stays running but begins again at the root, since the new executor has no
  // active nodes. A finished one becomes Stopped.
  state_ = wasRunning ? RunState::Running : RunState::Stopped;
  lastStatus_.reset();
  return {};
}

bool TreeRunner::Start() {
  if (executor_ == nullptr) return false;
  // Starting twice is harmless: the nodes in progress and lastStatus_ are kept.
  if (state_ == RunState::Running) return true;
  state_ = RunState::Running;
  lastStatus_.reset();
  return true;
}

void TreeRunner::Stop() {
  AbortAll();
  state_ = RunState::Stopped;
}

bool TreeRunner::Restart() {
  Stop();
  return Start();
}

void TreeRunner::SetEnabled(bool enabled) {
  // Only the change from enabled to disabled aborts. state_ is left alone, so ticking resumes
  // without another Start once enabled again.
  if (enabled_ && !enabled) AbortAll();
  enabled_ = enabled;
}

std::optional<Status> TreeRunner::Tick(float dt) {
  if (executor_ == nullptr || state_ != RunState::Running || paused_ || !enabled_) return std::nullopt;
  // The negated test also catches NaN, which fails every comparison. The tick still runs, but with
  // no time passing, so time_ never goes backwards or becomes NaN.
  if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
  time_ += dt;
  detail::Frame frame{*host_, variables_, random_, dt, time_};
  const Status status = executor_->Tick(frame);
  lastStatus_ = status;
  // With restartWhenComplete_ set, the state stays Running and the next Tick begins the tree
  // afresh.
  if (status != Status::Running && !restartWhenComplete_) state_ = RunState::Finished;
  return status;
}

const std::string& TreeRunner::LastError() const {
  // Static because the function returns a reference, which must stay valid when there is no
  // executor to ask.
  static const std::string kNone;
  return executor_ ? executor_->LastError() : kNone;
}

void TreeRunner::AbortAll() {
  if (executor_ == nullptr) return;
  detail::Frame frame{*host_, variables_, random_, 0.0f, time_};
  executor_->AbortAll(frame);
}

}  // namespace bf::bt
