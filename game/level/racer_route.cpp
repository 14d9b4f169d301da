#include "level/racer_route.h"

#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/core/log.h"

namespace bf::game {

bool SetBehaviourTreeEnabled(GameObject& npc, bool enabled) {
  auto* tree = npc.GetComponent<BehaviorTree>();
  if (!tree) return false;
  tree->SetEnabled(enabled);
  if (enabled)
    tree->EnableBehavior();
  else
    tree->DisableBehavior();
  return true;
}

bool AssignRacerRoute(GameObject& racer, const std::vector<ObjectRef>& route) {
  auto* tree = racer.GetComponent<BehaviorTree>();
  if (!tree) {
    log::Error("Racer '{}' has no behaviour tree to take its route ({} points)", racer.name(), route.size());
    return false;
  }
  return tree->SetVariableValue("Points", route);
}

}  // namespace bf::game
