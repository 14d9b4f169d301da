#include "bf/behaviour/scene/behaviour_system.h"

#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/core/time.h"

namespace bf {

void RegisterBehaviourComponents() {
  ClassRegistry::Get()
      .Register<BehaviorTree>("BehaviorTree")
      .Method("EnableBehavior", &BehaviorTree::EnableBehavior)
      .Method("DisableBehavior", &BehaviorTree::DisableBehavior);
}

World::SystemId InstallBehaviourTrees(World& world) {
  RegisterBehaviourComponents();
  return world.AddSystem(
      Phase::PreUpdate,
      [&world] {
        const float dt = Time::deltaTime();
        if (dt <= 0.f) return;  // paused: no NPC thinks while the game is frozen
        // Collected first: a tree's calls may spawn or remove other trees.
        for (BehaviorTree* tree : world.FindObjectsOfType<BehaviorTree>())
          if (tree->started() && tree->isActiveAndEnabled()) tree->Tick(dt);
      },
      "trees");
}

}  // namespace bf
