#pragma once
// One NPC's running instance of a Tree: the node states, the custom task instances and the shared
// variables. The scene-object layer owns one per behaviour component and ticks it once per frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bf/base/diagnostic.h"
#include "bf/behaviour/blackboard.h"
#include "bf/behaviour/host.h"
#include "bf/behaviour/status.h"
#include "bf/behaviour/tree.h"

namespace bf::bt {

namespace detail {
class Executor;
}

enum class RunState { Stopped, Running, Finished };

class TreeRunner {
 public:
  // `host` must outlive the runner.
  explicit TreeRunner(Host& host);
  ~TreeRunner();
  TreeRunner(TreeRunner&&) noexcept;
  TreeRunner& operator=(TreeRunner&&) noexcept;

  // Attaches a tree after checking every call against host.Methods(); on errors nothing changes. Declared
  // variables get their defaults unless a variable of the same name and type was already set from outside;
  // variables set from outside that the tree does not declare are kept. Stops a running tree first.
  std::vector<Diagnostic> Bind(std::shared_ptr<const Tree> tree);
  // Swaps in another tree (checked like Bind; on errors the old one keeps running). Variables the new tree
  // declares with the same name and type keep their current values; all others are dropped or defaulted.
  // A running runner aborts the old tree and starts the new one.
  std::vector<Diagnostic> Replace(std::shared_ptr<const Tree> tree);

  // Begins running from the root; false when no tree is bound. Restarts a finished runner.
  bool Start();
  // Aborts whatever is running (tasks get OnEnd(aborted = true)) and stops ticking.
  void Stop();
  // Stop then Start; variables keep their values.
  bool Restart();
  // A paused runner keeps its state but neither ticks nor advances its clock.
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }
  // Disabling aborts the running branch; when enabled again a running runner starts over from the root.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  // Whether the root starts again on the next tick after it succeeds or fails (default true, as NPC loops
  // want); when false the runner becomes Finished.
  void SetRestartWhenComplete(bool restart) { restartWhenComplete_ = restart; }
  // Seeds the generator RandomSelector/RandomSequence and custom tasks draw from.
  void SetSeed(std::uint64_t seed) { random_.Seed(seed); }

  // Advances scaled time by `dt` seconds (negative or NaN counts as 0) and ticks the root once. Returns the
  // root's status, or nullopt when nothing ran (no tree, stopped, finished, paused or disabled).
  std::optional<Status> Tick(float dt);

  RunState State() const { return state_; }
  Blackboard& Variables() { return variables_; }
  const Blackboard& Variables() const { return variables_; }
  const std::shared_ptr<const Tree>& CurrentTree() const { return tree_; }
  // The root's status at the last tick that ran, if any.
  std::optional<Status> LastStatus() const { return lastStatus_; }
  // The most recent runtime error (a missing variable, a failed write); also sent to Host::Log.
  const std::string& LastError() const;

 private:
  void AbortAll();
  Host* host_;
  std::shared_ptr<const Tree> tree_;
  std::unique_ptr<detail::Executor> executor_;
  Blackboard variables_;
  RandomSource random_;
  RunState state_ = RunState::Stopped;
  std::optional<Status> lastStatus_;
  double time_ = 0.0;
  bool paused_ = false;
  bool enabled_ = true;
  bool restartWhenComplete_ = true;
};

}  // namespace bf::bt
