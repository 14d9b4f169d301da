#pragma once
// The runtime of one character's animation: parameter values, the playing state of every layer, cross-fades,
// clip events, state hooks and the resulting pose. Deterministic: time moves only through Update(dt).
#include <functional>
#include <memory>
#include <string_view>

#include "bf/animation/animation_event.h"
#include "bf/animation/clip_library.h"
#include "bf/animation/controller.h"
#include "bf/animation/hook_registry.h"
#include "bf/animation/pose.h"
#include "bf/animation/rig.h"
#include "bf/animation/state_info.h"

namespace bf::anim {

class Animator {
 public:
  using EventCallback = std::function<void(std::string_view function, const EventArgument& argument)>;
  using LogCallback = std::function<void(std::string_view message)>;

  // Starts every layer in its default state at normalised time 0. `hooks` is only used here, to create the
  // states' hooks; unknown hook names are reported through `log` and skipped.
  Animator(std::shared_ptr<const Controller> controller, std::shared_ptr<const ClipLibrary> clips,
           const HookRegistry& hooks, LogCallback log = {});
  Animator(std::shared_ptr<const Controller> controller, std::shared_ptr<const ClipLibrary> clips,
           LogCallback log = {});
  // Move-only: its hooks are per-character objects that cannot be shared by a copy.
  Animator(Animator&&) noexcept;
  Animator& operator=(Animator&&) noexcept;
  ~Animator();

  // Receives every clip event crossed during Update; may set parameters, and may call Play (applied at the
  // end of the update).
  void SetEventCallback(EventCallback callback);
  void SetLogCallback(LogCallback callback);

  // Parameters by name. An unknown name or a type mismatch is reported once per name and otherwise ignored;
  // getters then return 0 / false.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);  // stays set until a transition consumes it or ResetTrigger
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // bools and triggers

  // Advances by `dt` seconds (negative counts as 0): transitions, time, cross-fades, events, hooks, pose.
  void Update(float dt);
  // Jumps layer `layer` to `stateName` at `normalizedTime`, cancelling any cross-fade. Unknown names are
  // reported and ignored.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

  // The blended local pose of every part the controller's clips animate, as of the last Update (or Play).
  // The reference stays valid as long as the Animator.
  const Pose& GetPose() const;
  // Values used for a channel while cross-fading with a state whose clip does not animate it; without a
  // rest value the animating state's value is used unblended.
  void SetRestPose(std::string_view path, const PartPose& rest);

  // The state a layer is playing (the source while cross-fading). Invalid layers give an empty info.
  StateInfo GetCurrentStateInfo(int layer = 0) const;
  // The state being faded in; an empty info when the layer is not in transition.
  StateInfo GetNextStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  // The rig's part path for `bone`, or empty; valid while the Animator lives.
  std::string_view GetBoneTransformPath(HumanBone bone) const;
  // Replaces the controller's rig for this character (a rig asset shared by several controllers).
  void SetRig(Rig rig);

  const Controller& controller() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bf::anim
