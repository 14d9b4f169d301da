#pragma once
// One state of a layer's state machine: the clip it plays, how fast, and the hooks that watch it.
#include <optional>
#include <string>
#include <vector>

#include "bf/animation/transition.h"

namespace bf::anim {

struct StateDef {
  std::string name;
  std::string clip;                     // name in the ClipLibrary the controller was parsed against
  float speed = 1.0f;                   // playback rate; negative plays backwards
  int speedParameter = -1;              // index of a float parameter multiplying speed, or -1
  std::optional<bool> loop;             // overrides the clip's own loop flag when set
  std::vector<std::string> behaviours;  // StateHook names, created through a HookRegistry
  std::vector<Transition> transitions;  // leaving this state, in priority order
};

}  // namespace bf::anim
