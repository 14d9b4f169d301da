#pragma once
// A hook on an animation state: raises a boolean parameter while the state plays and lowers it
// once the state is past 90 % of its clip, or when it is left. Controllers name the parameter in
// parentheses: `behaviours: ["FPSAnimator_SMB(Acting)"]`.
#include "bf/animation/scene/animator_hooks.h"

#include <string>
#include <string_view>

namespace bf::game {

class FPSAnimator_SMB : public AnimatorStateHook {
 public:
  explicit FPSAnimator_SMB(std::string_view parameter) : parameterName(parameter) {}

  std::string parameterName;  // a bool parameter of the controller running the state

  void OnStateEnter(Animator& animator, const anim::StateInfo& state) override;
  void OnStateUpdate(Animator& animator, const anim::StateInfo& state) override;
  void OnStateExit(Animator& animator, const anim::StateInfo& state) override;
};

}  // namespace bf::game
