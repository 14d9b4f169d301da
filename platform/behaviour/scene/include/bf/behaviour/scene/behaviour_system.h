#pragma once
// The frame step of every BehaviorTree: in Phase::PreUpdate (install it after the physics system so
// trees see this frame's contacts), each active, enabled and started tree ticks once with the frame's
// scaled time. While the time scale is 0 no tree ticks.
#include "bf/core/world.h"

namespace bf {

// Registers the BehaviorTree class and adds the system to `world`; call once per world.
World::SystemId InstallBehaviourTrees(World& world);

// Registers the BehaviorTree class (scene files name it "BehaviorTree").
void RegisterBehaviourComponents();

}  // namespace bf
