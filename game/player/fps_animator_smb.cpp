/*
 * Ties a bool animator parameter to the time spent in one state.
 */
#include "player/fps_animator_smb.h"

#include "bf/animation/scene/animator.h"

namespace bf::game {

void FPSAnimator_SMB::OnStateEnter(Animator& animator, const anim::StateInfo&) {
  animator.SetBool(parameterName, true);
}

void FPSAnimator_SMB::OnStateUpdate(Animator& animator, const anim::StateInfo& state) {
  if (state.normalizedTime > 0.9f) animator.SetBool(parameterName, false);
}

// Needed when the state is left before 0.9, where OnStateUpdate has not lowered the parameter.
void FPSAnimator_SMB::OnStateExit(Animator& animator, const anim::StateInfo&) {
  animator.SetBool(parameterName, false);
}

}  // namespace bf::game
