#pragma once
// The level set-up's two touches on the NPCs' behaviour trees: switching a tree on, and handing a
// racer its route through the tree's shared variable "Points".
#include "bf/core/game_object.h"

#include <vector>

namespace bf::game {

// Enables or disables the behaviour-tree component on `npc`; false when it has none.
bool SetBehaviourTreeEnabled(GameObject& npc, bool enabled);
// Sets the list variable "Points" of the racer's behaviour tree to `route`; false (with an error
// line) when the racer has no tree.
bool AssignRacerRoute(GameObject& racer, const std::vector<ObjectRef>& route);

}  // namespace bf::game
