/*
 * Works on NPCs through their behaviour tree component, switching it or writing its shared
 * variables, and returns false when there is no tree.
 */
#include "level/racer_route.h"

#include "bf/base/log.h"
#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/core/random.h"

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

// The pace is set first, so a racer that cannot take it returns before its route is touched.
bool VaryRacer(GameObject& racer, const std::vector<ObjectRef>& route, float slowest, float fastest,
               float spread) {
  auto* tree = racer.GetComponent<BehaviorTree>();
  if (!tree || !tree->SetVariableValue("Pace", bt::Value(Random::Range(slowest, fastest)))) {
    log::Error("Racer '{}' has no behaviour tree variable \"Pace\" to run at", racer.name());
    return false;
  }
  // Offsets add to the point's present position, so a second call on the same points accumulates:
  // with a spread of 0.4, two calls can move a point 0.8 along an axis.
  for (const ObjectRef& point : route)
    if (GameObject* p = point.Get())
      p->transform().SetPosition(p->transform().position() + glm::vec3(Random::Range(-spread, spread), 0.f,
                                                                       Random::Range(-spread, spread)));
  return true;
}

}  // namespace bf::game
