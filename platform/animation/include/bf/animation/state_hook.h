#pragma once
// Game code attached to a controller state by name ("FPSAnimator_SMB"). The Animator creates one instance
// per state per animator and calls it from Update.
#include "bf/animation/state_info.h"

namespace bf::anim {

class Animator;

class StateHook {
 public:
  virtual ~StateHook() = default;
  // The state became active (the cross-fade into it began). `animator` may be used to read or set
  // parameters; it outlives the call, not the hook.
  virtual void OnStateEnter(Animator& /*animator*/, const StateInfo& /*state*/) {}
  // Each update while the state is active; state.normalizedTime is its time after this update's advance.
  virtual void OnStateUpdate(Animator& /*animator*/, const StateInfo& /*state*/) {}
  // The state stopped being active (the cross-fade out of it finished, or Play jumped away).
  virtual void OnStateExit(Animator& /*animator*/, const StateInfo& /*state*/) {}
};

}  // namespace bf::anim
