#include "bf/behaviour/scene/behavior_tree.h"

#include "bf/base/log.h"
#include "bf/behaviour/scene/tree_assets.h"
#include "bf/core/game_object.h"

namespace bf {

bool BehaviorTree::SetVariableValue(std::string_view name, bt::Value value) {
  Expected<void> outcome = runner_.Variables().Set(name, std::move(value));
  if (!outcome) log::Error("BehaviorTree on '{}': {}", gameObject().name(), outcome.error());
  return outcome.has_value();
}

bool BehaviorTree::SetVariableValue(std::string_view name, const std::vector<ObjectRef>& objects) {
  return SetVariableValue(name, ToTreeObjects(objects));
}

bool BehaviorTree::SetVariableValue(std::string_view name, const GameObject* object) {
  return SetVariableValue(name, bt::ObjectRef{ToTreeObject(object)});
}

const bt::Value* BehaviorTree::GetVariable(std::string_view name) const {
  return runner_.Variables().Find(name);
}

void BehaviorTree::ApplySceneVariables() {
  // Values the game set before the tree was bound (a racer's route) win over the scene's.
  for (const TreeVariableValue& v : variables)
    if (!runner_.Variables().Has(v.name)) SetVariableValue(v.name, v.ToValue());
}

void BehaviorTree::Report(const std::vector<Diagnostic>& errors) {
  for (const Diagnostic& e : errors) {
    if (e.file.empty()) {
      log::Error("BehaviorTree on '{}': {}", gameObject().name(), e.message);
    } else {
      log::Error("BehaviorTree on '{}': {}", gameObject().name(), e.ToString());
    }
  }
}

bool BehaviorTree::Bind() {
  bindErrors_.clear();
  if (externalBehavior.empty()) {
    bindErrors_.push_back({"", 0, 0, "", "externalBehavior", "no externalBehavior tree asset is set"});
  } else if (auto tree = LoadSharedTree(externalBehavior.path)) {
    ApplySceneVariables();
    bindErrors_ = runner_.Bind(std::move(tree));
  } else {
    bindErrors_.push_back({externalBehavior.path, 0, 0, "", "", "the tree asset could not be loaded"});
  }
  Report(bindErrors_);
  runner_.SetRestartWhenComplete(restartWhenComplete);
  return bindErrors_.empty();
}

bool BehaviorTree::SetExternalBehavior(const AssetPath& tree) {
  if (!started_) {  // bound at start, when every component of the object exists
    externalBehavior = tree;
    return true;
  }
  auto asset = tree.empty() ? nullptr : LoadSharedTree(tree.path);
  if (!asset) {
    log::Error("BehaviorTree on '{}': tree '{}' could not be loaded; keeping '{}'", gameObject().name(),
               tree.path, externalBehavior.path);
    return false;
  }
  if (!runner_.CurrentTree()) {  // the first tree failed to bind: this one starts as it would have
    externalBehavior = tree;
    if (!Bind()) return false;
    if ((startWhenEnabled || wantRunning_) && isActiveAndEnabled()) runner_.Start();
    return true;
  }
  // The runner drops variables the new tree does not declare; the game's shared values stay.
  bt::Blackboard before = runner_.Variables();
  std::vector<Diagnostic> errors = runner_.Replace(std::move(asset));
  if (!errors.empty()) {
    Report(errors);
    return false;
  }
  externalBehavior = tree;
  for (const std::string& name : before.Names())
    if (!runner_.Variables().Has(name)) runner_.Variables().Set(name, *before.Find(name));
  return true;
}

void BehaviorTree::EnableBehavior() {
  if (!started_) {
    wantRunning_ = true;
    return;
  }
  if (runner_.CurrentTree() || Bind()) runner_.Start();
}

void BehaviorTree::DisableBehavior() {
  wantRunning_ = false;
  runner_.Stop();
}

void BehaviorTree::OnStart() {
  started_ = true;
  if (Bind() && (startWhenEnabled || wantRunning_)) runner_.Start();
}

void BehaviorTree::OnEnable() {
  if (!started_) {
    // Binding waits for start, but parsing now lets an asset check that only loads scenes see a
    // broken tree file.
    if (!externalBehavior.empty()) LoadSharedTree(externalBehavior.path);
    return;
  }
  if ((startWhenEnabled || wantRunning_) && runner_.CurrentTree()) runner_.Start();
}

void BehaviorTree::OnDisable() {
  wantRunning_ = IsRunning();  // a tree switched on by EnableBehavior resumes when enabled again
  runner_.Stop();
}

void BehaviorTree::Tick(float dt) {
  runner_.SetRestartWhenComplete(restartWhenComplete);
  runner_.Tick(dt);
}

}  // namespace bf
