#pragma once
// The level set-up's touches on the NPCs' behaviour trees: switching a tree on, handing a racer its
// route through the tree's shared variable "Points", and giving this run's racers their pace and line.
#include "bf/core/game_object.h"

#include <vector>

namespace bf::game {

// Enables or disables the behaviour-tree component on `npc`; false when it has none.
bool SetBehaviourTreeEnabled(GameObject& npc, bool enabled);
// Sets the list variable "Points" of the racer's behaviour tree to `route`; false (with an error
// line) when the racer has no tree.
bool AssignRacerRoute(GameObject& racer, const std::vector<ObjectRef>& route);

// This run's racer: a running pace drawn from [slowest, fastest] m/s (its tree's "Pace"), and its
// line moved by up to
// `spread` metres (across and along) at every point of its route, both from the seeded random
// service, so each seed races differently while the same seed replays. The route's points are the
// scene's own objects, laid out afresh with every load of the level. False (with an error line)
// when the racer's tree has no "Pace".
bool VaryRacer(GameObject& racer, const std::vector<ObjectRef>& route, float slowest, float fastest,
               float spread);

}  // namespace bf::game
