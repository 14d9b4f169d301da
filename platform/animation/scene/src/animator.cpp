/*
 * Connects a scene component to the package's runtime animator: it builds the runtime from the
 * asset paths, feeds it scaled time, copies the resulting pose onto child transforms and passes
 * clip events to component methods. Entry points go through EnsureBuilt first, so the runtime
 * appears on first use and is replaced when a path changes. ApplyPose, Part and DeliverEvent rely
 * on that having happened. Part indices are indices into the runtime's pose, so both part caches
 * are reset with each build.
 */
#include "bf/animation/scene/animator.h"

#include "bf/animation/scene/animation_assets.h"
#include "bf/animation/scene/animator_hooks.h"
#include "bf/base/log.h"
#include "bf/core/game_object.h"

namespace bf {
namespace {

// Forwards the package's hook calls to a game hook, handing it the component instead of the runtime.
class SceneHook final : public anim::StateHook {
 public:
  SceneHook(std::unique_ptr<AnimatorStateHook> hook, Animator& owner)
      : hook_(std::move(hook)), owner_(owner) {}
  void OnStateEnter(anim::Animator&, const anim::StateInfo& state) override {
    hook_->OnStateEnter(owner_, state);
  }
  void OnStateUpdate(anim::Animator&, const anim::StateInfo& state) override {
    hook_->OnStateUpdate(owner_, state);
  }
  void OnStateExit(anim::Animator&, const anim::StateInfo& state) override {
    hook_->OnStateExit(owner_, state);
  }

 private:
  std::unique_ptr<AnimatorStateHook> hook_;
  // A plain reference: the component must stay at the same address for as long as its runtime
  // holds this hook.
  Animator& owner_;
};

// Visits the variant with one overload per alternative, so an event argument type without an
// overload here fails to compile. An event without an argument becomes a default MethodArg.
MethodArg ToMethodArg(const anim::EventArgument& argument) {
  struct Convert {
    MethodArg operator()(std::monostate) const { return {}; }
    MethodArg operator()(int i) const { return i; }
    MethodArg operator()(float f) const { return f; }
    MethodArg operator()(const std::string& s) const { return s; }
  };
  return std::visit(Convert{}, argument);
}

}  // namespace

void RegisterAnimationComponents() {
  ClassRegistry::Get()
      .Register<Animator>("Animator")
      .Method("SetTrigger", ArgKind::String,
              [](Animator& a, const MethodArg& name) { a.SetTrigger(std::get<std::string>(name)); })
      .Method("ResetTrigger", ArgKind::String,
              [](Animator& a, const MethodArg& name) { a.ResetTrigger(std::get<std::string>(name)); });
}

void Animator::OnEnable() {
  EnsureBuilt();
}

anim::Animator* Animator::runtime() {
  return EnsureBuilt() ? &*runtime_ : nullptr;
}

bool Animator::EnsureBuilt() {
  // The newline keeps the paths apart: without it "a" + "bc" and "ab" + "c" would give the same
  // key, and that change would go unnoticed.
  const std::string key = controller.path + '\n' + clipLibrary.path + '\n' + rig.path;
  // Never rebuilt from inside its own update (an event handler or hook changing the paths): the
  // runtime being updated must survive the call.
  if (!runtime_ || (key != builtFrom_ && !advancing_)) {
    // Stored before building, so assets that fail to load are not tried again on each call, only
    // once a path changes.
    builtFrom_ = key;
    Build();
  }
  // Build fills runtime_ even on failure, so callers that ignore this result may still use it.
  // False means there is no layer to play.
  return !runtime_->controller().layers().empty();
}

void Animator::Build() {
  auto log = [this](std::string_view message) {
    log::Warning("Animator on '{}': {}", gameObject().name(), message);
  };
  std::shared_ptr<const anim::Controller> asset;
  std::shared_ptr<const anim::ClipLibrary> clips;
  if (controller.empty()) {
    log::Warning("Animator on '{}' has no controller", gameObject().name());
  } else if (clipLibrary.empty()) {
    log::Error("Animator on '{}': controller '{}' needs a clipLibrary", gameObject().name(), controller.path);
  } else {
    clips = LoadSharedClips(clipLibrary.path);
    asset = LoadSharedController(controller.path, clipLibrary.path);
  }
  if (!asset) {
    // The runtime substitutes an empty controller and library for the nulls, so parameter calls
    // stay valid and merely warn.
    runtime_.emplace(nullptr, nullptr, log);
  } else {
    // Hooks are made per animator, so each gets this component; the package creates them by exact name.
    anim::HookRegistry hooks;
    // A name with no registered game hook is left out here, and one used by several states is
    // registered again with an equal factory.
    for (const anim::LayerDef& layer : asset->layers())
      for (const anim::StateDef& state : layer.states)
        for (const std::string& name : state.behaviours)
          if (AnimatorHooks::Contains(name))
            hooks.Register(name, [this, name] {
              return std::make_unique<SceneHook>(AnimatorHooks::Create(name), *this);
            });
    // Replaces any earlier runtime along with its parameter values and playing states. The local
    // registry is enough because the layers need it only during construction.
    runtime_.emplace(asset, clips, hooks, log);
  }
  // Runs even without a controller, so bones can still be looked up. A separate rig replaces the
  // one the controller brought.
  if (!rig.empty())
    if (auto shared = LoadSharedRig(rig.path)) runtime_->SetRig(*shared);
  runtime_->SetEventCallback([this](std::string_view function, const anim::EventArgument& argument) {
    DeliverEvent(function, argument);
  });

  // Parts found now; their present local transforms are the rest pose that cross-fades blend with.
  const anim::Pose& pose = runtime_->GetPose();
  parts_.assign(pose.size(), ObjectRef());
  partMissingReported_.assign(pose.size(), false);
  for (std::size_t i = 0; i < pose.size(); ++i) {
    Transform* part = Part(i);
    if (!part) continue;
    anim::PartPose rest;
    rest.position = part->localPosition();
    rest.rotation = part->localRotation();
    rest.scale = part->localScale();
    rest.Mark(anim::Channel::Position);
    rest.Mark(anim::Channel::Rotation);
    rest.Mark(anim::Channel::Scale);
    runtime_->SetRestPose(pose.paths()[i], rest);
  }
}

// Returns the cached object while its reference still resolves, otherwise searches by path again,
// so a part added or replaced later is picked up. A missing part is reported once per build. Null
// when there is none.
Transform* Animator::Part(std::size_t poseIndex) {
  if (GameObject* found = parts_[poseIndex].Get()) return &found->transform();
  const std::string& path = runtime_->GetPose().paths()[poseIndex];
  Transform* part = transform().Find(path);
  if (part) {
    parts_[poseIndex] = part->gameObject().ref();
  } else if (!partMissingReported_[poseIndex]) {
    partMissingReported_[poseIndex] = true;
    log::Warning("Animator on '{}': no child part '{}' for the controller's clips", gameObject().name(),
                 path);
  }
  return part;
}

// Steps the runtime, then writes the pose. A negative speed counts as 0, so it pauses rather than
// plays backwards; dt 0.02 at speed 1.5 advances 0.03 s. The pose is written even when paused,
// which overrides other changes to the animated channels.
void Animator::Advance(float dt) {
  if (!EnsureBuilt()) return;
  const float scaled = dt * std::max(0.f, speed);
  // Zero time is a pause: no transition may start and no event fire while the game is frozen.
  if (scaled > 0.f) {
    advancing_ = true;
    runtime_->Update(scaled);
    advancing_ = false;
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  const anim::Pose& pose = runtime_->GetPose();
  for (std::size_t i = 0; i < pose.size(); ++i) {
    const anim::PartPose& p = pose.part(i);
    // Tested before Part, so a part nothing animates costs no search.
    if (p.channels == 0) continue;
    Transform* part = Part(i);
    if (!part) continue;
    if (p.Has(anim::Channel::Position)) part->SetLocalPosition(p.position);
    if (p.Has(anim::Channel::Rotation)) part->SetLocalRotation(p.rotation);
    if (p.Has(anim::Channel::Scale)) part->SetLocalScale(p.scale);
  }
}

void Animator::DeliverEvent(std::string_view function, const anim::EventArgument& argument) {
  Component* receiver = nullptr;
  for (const auto& c : gameObject().components()) {
    if (c->HasMethod(function)) {
      receiver = c.get();
      break;
    }
  }
  // Called after the loop has ended, so a handler that adds or removes components cannot upset the
  // iteration. Just the first component with the method receives the event.
  if (receiver) {
    receiver->CallMethod(function, ToMethodArg(argument));
  } else if (unreceivedEvents_.emplace(function).second) {
    log::Warning("Animator on '{}': animation event '{}' has no receiver", gameObject().name(), function);
  }
}

// Like the other parameter calls, builds first, so a value set before the first frame is kept. A
// later change of path starts again from the new controller's parameters.
void Animator::SetFloat(std::string_view name, float value) {
  EnsureBuilt();
  runtime_->SetFloat(name, value);
}
void Animator::SetInteger(std::string_view name, int value) {
  EnsureBuilt();
  runtime_->SetInteger(name, value);
}
void Animator::SetBool(std::string_view name, bool value) {
  EnsureBuilt();
  runtime_->SetBool(name, value);
}
void Animator::SetTrigger(std::string_view name) {
  EnsureBuilt();
  runtime_->SetTrigger(name);
}
void Animator::ResetTrigger(std::string_view name) {
  EnsureBuilt();
  runtime_->ResetTrigger(name);
}
float Animator::GetFloat(std::string_view name) {
  EnsureBuilt();
  return runtime_->GetFloat(name);
}
int Animator::GetInteger(std::string_view name) {
  EnsureBuilt();
  return runtime_->GetInteger(name);
}
bool Animator::GetBool(std::string_view name) {
  EnsureBuilt();
  return runtime_->GetBool(name);
}

anim::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  EnsureBuilt();
  return runtime_->GetCurrentStateInfo(layer);
}
anim::StateInfo Animator::GetNextAnimatorStateInfo(int layer) {
  EnsureBuilt();
  return runtime_->GetNextStateInfo(layer);
}
bool Animator::IsInTransition(int layer) {
  EnsureBuilt();
  return runtime_->IsInTransition(layer);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!EnsureBuilt()) return;
  runtime_->Play(stateName, layer, normalizedTime);
  // Shows the jump now instead of at the next Advance. When called from a hook or event handler
  // the runtime has only queued the jump, so this writes the previous pose again.
  ApplyPose();
}

// Searches the hierarchy on each call without caching. Null when the rig has no path for the bone
// or no child has that path.
Transform* Animator::GetBoneTransform(anim::HumanBone bone) {
  EnsureBuilt();
  const std::string_view path = runtime_->GetBoneTransformPath(bone);
  return path.empty() ? nullptr : transform().Find(path);
}

}  // namespace bf
