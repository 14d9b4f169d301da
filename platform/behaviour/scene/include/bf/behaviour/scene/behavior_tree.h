#pragma once
// An NPC's behaviour tree as a component: runs an external tree asset whose Action and Condition
// nodes call the methods of this object's components, with shared variables the game can set by
// name ("Points", a list of scene objects). Ticked by the system InstallBehaviourTrees adds.
//
// The tree is bound at the component's start (so every component of the object exists by then);
// binding rejects a tree calling a method no component of the object has, naming the tree file, the
// line and the node. Removing the component stops the tree.
#include "bf/behaviour/scene/object_host.h"
#include "bf/behaviour/scene/tree_variable.h"
#include "bf/behaviour/tree_runner.h"
#include "bf/core/component.h"

#include <string_view>
#include <vector>

namespace bf {

class BehaviorTree : public Component {
 public:
  // Scene data.
  AssetPath externalBehavior;                // the tree asset, e.g. "trees/enemy.yaml"
  bool startWhenEnabled = true;              // start at start and whenever enabled again
  bool restartWhenComplete = true;           // run the root again after it succeeds or fails
  std::vector<TreeVariableValue> variables;  // starting values; values the game set first win

  void Fields(FieldVisitor& v) override {
    v("externalBehavior", externalBehavior);
    v("startWhenEnabled", startWhenEnabled);
    v("restartWhenComplete", restartWhenComplete);
    v("variables", variables);
  }

  // Sets a shared variable, adding it if the tree does not declare it. False (with an error line)
  // when the variable exists with another type. May be called at any time, even before start.
  bool SetVariableValue(std::string_view name, bt::Value value);
  bool SetVariableValue(std::string_view name, const std::vector<ObjectRef>& objects);
  bool SetVariableValue(std::string_view name, const GameObject* object);
  // The variable's value, or nullptr; valid until the variable is next set.
  const bt::Value* GetVariable(std::string_view name) const;

  // The external tree asset. Setting it swaps the tree (a running tree restarts in the new one at the
  // next tick); shared variables keep their values unless the new tree declares one with another
  // type. A tree that cannot be loaded or bound leaves the old one in place; false then.
  const AssetPath& ExternalBehavior() const { return externalBehavior; }
  bool SetExternalBehavior(const AssetPath& tree);

  // Starts the tree from its root (binding it first if needed); before start, it starts at start.
  void EnableBehavior();
  // Stops the tree; running actions are interrupted.
  void DisableBehavior();
  bool IsRunning() const { return runner_.State() == bt::RunState::Running; }

  // Problems of the last bind, empty when the tree is bound.
  const std::vector<Diagnostic>& BindErrors() const { return bindErrors_; }
  bt::TreeRunner& runner() { return runner_; }
  const bt::TreeRunner& runner() const { return runner_; }

  // One tick with `dt` scaled seconds; the system calls it each frame once the component started.
  void Tick(float dt);
  bool started() const { return started_; }

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Bind();
  void ApplySceneVariables();
  void Report(const std::vector<Diagnostic>& errors);

  ObjectHost host_{*this};  // declared before the runner, which keeps a reference to it
  bt::TreeRunner runner_{host_};
  std::vector<Diagnostic> bindErrors_;
  bool started_ = false;
  bool wantRunning_ = false;  // EnableBehavior before start, or running when the component was disabled
};

}  // namespace bf
