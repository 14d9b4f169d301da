#pragma once
// The animation controller of a character as a component: it runs a controller asset, writes the
// pose onto the named child parts of its object every frame (paths relative to this object), calls
// clip events as methods on this object's components, and finds humanoid bones by meaning.
// Advanced by the system that InstallAnimation adds, in scaled time.
#include "bf/animation/animator.h"
#include "bf/animation/human_bone.h"
#include "bf/animation/state_info.h"
#include "bf/core/component.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

class Animator : public Component {
 public:
  // Scene data.
  AssetPath controller;          // controller asset, e.g. "animation/Hero.controller.yaml"
  AssetPath clipLibrary;         // the clips its states name, e.g. "animation/Hero.clips.yaml"
  AssetPath rig;                 // optional rig asset; replaces the controller's own rig
  bool applyRootMotion = false;  // kept for the assets; clips carry no root motion yet
  float speed = 1.f;             // playback rate multiplying scaled time; 0 holds the pose

  void Fields(FieldVisitor& v) override {
    v("controller", controller);
    v("clipLibrary", clipLibrary);
    v("rig", rig);
    v("applyRootMotion", applyRootMotion);
    v("speed", speed);
  }

  // Parameters by name; an unknown name or type is reported once and ignored (getters give 0 / false).
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name);
  int GetInteger(std::string_view name);
  bool GetBool(std::string_view name);

  // The state a layer plays (its name view lives as long as the controller asset, i.e. the program).
  anim::StateInfo GetCurrentAnimatorStateInfo(int layer = 0);
  anim::StateInfo GetNextAnimatorStateInfo(int layer = 0);
  bool IsInTransition(int layer = 0);
  // Jumps to a state at once (normalised time 0 = its start) and poses the parts.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);

  // The child part that plays `bone` in the rig, or nullptr when the rig lacks it or no child has its
  // path. Valid this frame.
  Transform* GetBoneTransform(anim::HumanBone bone);

  // Advances by `dt` scaled seconds (times `speed`) and writes the pose onto the parts. The system
  // calls it once a frame; `dt` 0 leaves everything as it is.
  void Advance(float dt);
  // The standalone runtime, built from the assets on first use; nullptr when the assets are missing
  // or broken (their errors were logged with file, line and field).
  anim::Animator* runtime();

  void OnEnable() override;

 private:
  bool EnsureBuilt();
  void Build();
  void ApplyPose();
  void DeliverEvent(std::string_view function, const anim::EventArgument& argument);
  Transform* Part(std::size_t poseIndex);

  std::optional<anim::Animator> runtime_;
  std::string builtFrom_;                  // the asset paths runtime_ was built from
  std::vector<ObjectRef> parts_;           // child part per pose index (empty ref: not found)
  std::vector<bool> partMissingReported_;  // one warning per missing part
  std::set<std::string, std::less<>> unreceivedEvents_;
  bool advancing_ = false;
};

// Registers the Animator class (scene files name it "Animator"); InstallAnimation does this too.
void RegisterAnimationComponents();

}  // namespace bf
