#pragma once
// One state machine of a controller. Layers after the first override the layers before them by `weight`,
// on the channels they animate.
#include <string>
#include <vector>

#include "bf/animation/state_def.h"
#include "bf/animation/transition.h"

namespace bf::anim {

struct LayerDef {
  std::string name;
  float weight = 1.0f;   // 0..1; the first layer is always applied fully
  int defaultState = 0;  // index into states
  std::vector<StateDef> states;
  std::vector<Transition> anyStateTransitions;  // tried before the current state's own, in priority order
};

}  // namespace bf::anim
