#pragma once
// Game code attached to controller states by name, with the Animator component at hand (the
// package's own hooks only see the standalone runtime). Register before the animators are built:
//   AnimatorHooks::Register<FpsAnimatorHook>("FPSAnimator_SMB");
// A controller may give a hook one text argument in parentheses, `behaviours: [FPSAnimator_SMB(isFPS)]`;
// the factory receives "isFPS" (empty without parentheses).
#include "bf/animation/state_info.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace bf {

class Animator;

class AnimatorStateHook {
 public:
  virtual ~AnimatorStateHook() = default;
  // The state became active; `animator` outlives the call, and the hook lives as long as it.
  virtual void OnStateEnter(Animator& /*animator*/, const anim::StateInfo& /*state*/) {}
  // Each animation update while the state plays; state.normalizedTime is after this update's advance.
  virtual void OnStateUpdate(Animator& /*animator*/, const anim::StateInfo& /*state*/) {}
  // The state stopped being active.
  virtual void OnStateExit(Animator& /*animator*/, const anim::StateInfo& /*state*/) {}
};

class AnimatorHooks {
 public:
  // Makes one hook for one state of one animator; `argument` is the text in parentheses, if any.
  using Factory = std::function<std::unique_ptr<AnimatorStateHook>(std::string_view argument)>;

  // Registers (or replaces) the hook type called `name` for every animator built from now on.
  static void Register(std::string name, Factory factory);
  template <class Hook>
  static void Register(std::string name) {
    Register(std::move(name), [](std::string_view argument) {
      if constexpr (std::is_constructible_v<Hook, std::string_view>) {
        return std::make_unique<Hook>(argument);
      } else {
        (void)argument;
        return std::make_unique<Hook>();
      }
    });
  }
  static bool Contains(std::string_view name);
  // A hook for a name as written in a controller ("FPSAnimator_SMB(isFPS)"), or nullptr.
  static std::unique_ptr<AnimatorStateHook> Create(std::string_view nameWithArgument);
};

}  // namespace bf
