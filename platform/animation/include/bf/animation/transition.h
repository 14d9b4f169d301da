#pragma once
// A directed edge of a layer's state machine, from one state (or from any state) to another.
#include <vector>

#include "bf/animation/condition.h"

namespace bf::anim {

struct Transition {
  int to = 0;                         // index into LayerDef::states
  std::vector<Condition> conditions;  // all must hold
  bool hasExitTime = false;           // also wait for the source state's normalised time to reach exitTime
  float exitTime = 1.0f;              // normalised time of the source state
  float duration = 0.0f;              // seconds of cross-fade; 0 switches at once
  bool canTransitionToSelf = false;   // Any-state transitions only: may restart the state already playing
};

}  // namespace bf::anim
