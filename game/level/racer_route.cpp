#include "level/racer_route.h"

#include "bf/core/log.h"
#include "level/component_lookup.h"

namespace bf::game {

namespace {
Component* TreeOf(GameObject& npc) {
  if (Component* c = FindComponentByClass(npc, "BehaviourTree")) return c;
  return FindComponentByClass(npc, "BehaviorTree");
}
}  // namespace

bool SetBehaviourTreeEnabled(GameObject& npc, bool enabled) {
  Component* tree = TreeOf(npc);
  if (!tree) return false;
  tree->SetEnabled(enabled);
  return true;
}

bool AssignRacerRoute(GameObject& racer, const std::vector<ObjectRef>& route) {
  Component* tree = TreeOf(racer);
  if (!tree) {
    log::Error("Racer '{}' has no behaviour tree to take its route ({} points)", racer.name(), route.size());
    return false;
  }
  log::Error("Racer '{}': its behaviour tree cannot take the route variable \"Points\" yet", racer.name());
  return false;
}

}  // namespace bf::game
