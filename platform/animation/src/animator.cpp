/*
 * Plays a controller's layers and mixes them into one pose, with all state held in Impl. Setters
 * only store parameter values; Update advances the layers in order, carries out the jumps
 * requested meanwhile, then recomputes the pose, and Play follows the same pattern for a single
 * layer. The busy flag guards both: a nested Update returns at once and a nested Play is queued.
 * Problems such as unknown names are warned about once and otherwise ignored.
 */
#include "bf/animation/animator.h"

#include "bf/base/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <set>

#include "layer_player.h"
#include "parameter_store.h"
#include "pose_blend.h"

namespace bf::anim {
namespace {

// Lives until the program ends, so the non-owning pointer Impl makes to it stays valid.
const Controller& EmptyController() {
  static const Controller kEmpty;
  return kEmpty;
}

// Collects the part paths of the clips the states use, not of the whole library. A path occurs
// once per track that names it, so the list can hold repeats, and a state whose clip is missing
// adds nothing.
std::vector<std::string> AnimatedPaths(const Controller& controller, const ClipLibrary& clips) {
  std::vector<std::string> paths;
  for (const LayerDef& layer : controller.layers()) {
    for (const StateDef& state : layer.states) {
      if (const Clip* clip = clips.Find(state.clip)) {
        for (const PartTrack& track : clip->tracks()) paths.push_back(track.path);
      }
    }
  }
  return paths;
}

}  // namespace

struct Animator::Impl {
  // Holds indices that Play has already resolved, so they can be used later without another check.
  struct PendingPlay {
    int layer;
    int state;
    float normalizedTime;
  };

  // A null controller becomes a shared_ptr that points at the static empty one but owns nothing,
  // so nothing is deleted with it. The parameters and rig are read from the member, which works
  // because controller is declared before them.
  Impl(std::shared_ptr<const Controller> controllerIn, std::shared_ptr<const ClipLibrary> clipsIn,
       LogCallback logIn)
      : controller(controllerIn
                       ? std::move(controllerIn)
                       : std::shared_ptr<const Controller>(std::shared_ptr<void>(), &EmptyController())),
        clips(clipsIn ? std::move(clipsIn) : std::make_shared<const ClipLibrary>()),
        log(std::move(logIn)),
        parameters(controller->parameters()),
        rig(controller->rig()) {
    // The five poses start as copies of one shape, so part i is the same part in each of them, as
    // sampling and blending require.
    Pose shape(AnimatedPaths(*controller, *clips));
    pose = shape;
    rest = shape;
    scratchFrom = shape;
    scratchTo = shape;
    layerPose = shape;
  }

  // Logs a message the first time its key is seen. Parameter problems use the bare name as key, so
  // misusing "speed" through SetBool and then SetInteger gives one warning, not two.
  void Warn(std::string_view key, const std::string& message) {
    if (!warned.emplace(key).second) return;
    if (log) {
      log(message);
    } else {
      bf::log::Warning("{}", message);
    }
  }

  // Index of parameter `name` if it exists with one of the `accepted` types; otherwise warns once and gives
  // -1.
  int Parameter(std::string_view name, std::initializer_list<ParameterType> accepted, std::string_view use) {
    const int index = controller->FindParameter(name);
    if (index < 0) {
      Warn(name, fmt::format("animation: controller '{}' has no parameter '{}' ({} ignored)",
                             controller->name(), name, use));
      return -1;
    }
    // The store was built from this controller's parameter list, so the index found there fits
    // here too.
    const ParameterType type = parameters.def(index).type;
    for (ParameterType ok : accepted) {
      if (ok == type) return index;
    }
    Warn(name, fmt::format("animation: parameter '{}' of controller '{}' is a {} ({} ignored)", name,
                           controller->name(), ToString(type), use));
    return -1;
  }

  // Jumps asked for by hooks or handlers while busy; bounded so two hooks bouncing each other cannot hang.
  void ApplyPendingPlays(LayerContext& context) {
    for (int round = 0; round < 8 && !pending.empty(); ++round) {
      // Taken out first, because a hook run by Play below may add to pending while this batch is
      // iterated. Such additions wait for the next round.
      auto requests = std::move(pending);
      pending.clear();
      for (const PendingPlay& play : requests)
        layers[static_cast<std::size_t>(play.layer)].Play(play.state, play.normalizedTime, context);
    }
    // Drops whatever is still requested after the eighth round.
    pending.clear();
  }

  // The first layer is sampled straight into the result and its weight is not used. Each later
  // layer is overlaid in order, so it acts on the mix of those before it. Without layers the pose
  // stays as constructed.
  void ComputePose() {
    if (layers.empty()) return;
    layers.front().SamplePose(pose, scratchFrom, scratchTo, rest);
    for (std::size_t i = 1; i < layers.size(); ++i) {
      layers[i].SamplePose(layerPose, scratchFrom, scratchTo, rest);
      OverlayPose(pose, layerPose, layers[i].weight(), rest);
    }
  }

  // Declared before parameters and layers, which keep pointers into it, so it is created before
  // them and destroyed after them.
  std::shared_ptr<const Controller> controller;
  std::shared_ptr<const ClipLibrary> clips;
  LogCallback log;
  EventCallback onEvent;
  ParameterStore parameters;
  Rig rig;
  std::vector<LayerPlayer> layers;
  Pose pose, rest, scratchFrom, scratchTo, layerPose;
  std::set<std::string, std::less<>> warned;
  bool busy = false;  // inside Update or Play: hooks and event handlers asking for Play must wait
  std::vector<PendingPlay> pending;
};

Animator::Animator(std::shared_ptr<const Controller> controller, std::shared_ptr<const ClipLibrary> clips,
                   LogCallback log)
    : Animator(std::move(controller), std::move(clips), HookRegistry{}, std::move(log)) {}

Animator::Animator(std::shared_ptr<const Controller> controller, std::shared_ptr<const ClipLibrary> clips,
                   const HookRegistry& hooks, LogCallback log)
    : impl_(std::make_unique<Impl>(std::move(controller), std::move(clips), std::move(log))) {
  // Captures this, which is fine for a movable class because the players use the function only
  // while being constructed.
  auto warn = [this](std::string_view message) { impl_->Warn(message, std::string(message)); };
  for (std::size_t i = 0; i < impl_->controller->layers().size(); ++i)
    impl_->layers.emplace_back(*impl_->controller, static_cast<int>(i), *impl_->clips, &hooks, warn);
  // Gives GetPose a result before the first Update.
  impl_->ComputePose();
}

// Defined here, where Impl is complete. Layers receive the Animator through a per-call context and
// keep no reference to it, so moving between calls is possible. A moved-from Animator has no Impl
// and must not be used except to assign to or destroy it.
Animator::Animator(Animator&&) noexcept = default;
Animator& Animator::operator=(Animator&&) noexcept = default;
Animator::~Animator() = default;

void Animator::SetEventCallback(EventCallback callback) {
  impl_->onEvent = std::move(callback);
}
void Animator::SetLogCallback(LogCallback callback) {
  impl_->log = std::move(callback);
}

void Animator::SetFloat(std::string_view name, float value) {
  const int index = impl_->Parameter(name, {ParameterType::Float}, "SetFloat");
  if (index >= 0) impl_->parameters.value(index).floatValue = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int index = impl_->Parameter(name, {ParameterType::Int}, "SetInteger");
  if (index >= 0) impl_->parameters.value(index).intValue = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int index = impl_->Parameter(name, {ParameterType::Bool}, "SetBool");
  if (index >= 0) impl_->parameters.value(index).boolValue = value;
}

// Triggers share boolValue with Bool parameters. The value stays true until a transition consumes
// it or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  const int index = impl_->Parameter(name, {ParameterType::Trigger}, "SetTrigger");
  if (index >= 0) impl_->parameters.value(index).boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int index = impl_->Parameter(name, {ParameterType::Trigger}, "ResetTrigger");
  if (index >= 0) impl_->parameters.value(index).boolValue = false;
}

float Animator::GetFloat(std::string_view name) const {
  const int index = impl_->Parameter(name, {ParameterType::Float}, "GetFloat");
  return index >= 0 ? impl_->parameters.value(index).floatValue : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const int index = impl_->Parameter(name, {ParameterType::Int}, "GetInteger");
  return index >= 0 ? impl_->parameters.value(index).intValue : 0;
}

// Accepts a Trigger as well, telling whether it is still waiting. Unknown names and other types
// read as false.
bool Animator::GetBool(std::string_view name) const {
  const int index = impl_->Parameter(name, {ParameterType::Bool, ParameterType::Trigger}, "GetBool");
  return index >= 0 && impl_->parameters.value(index).boolValue;
}

void Animator::Update(float dt) {
  if (impl_->busy) return;  // re-entered from a hook or an event handler: the outer Update carries on
  // Written as a negation so that NaN, like a negative step, becomes 0. The layers are still
  // updated with a zero step.
  if (!(dt > 0.0f)) dt = 0.0f;
  impl_->busy = true;
  LayerContext context{*this, impl_->parameters, impl_->onEvent};
  for (LayerPlayer& layer : impl_->layers) layer.Update(dt, context);
  // Runs after the whole loop, so a jump that a hook in layer 0 requests for layer 1 happens once
  // layer 1 has advanced.
  impl_->ApplyPendingPlays(context);
  impl_->busy = false;
  impl_->ComputePose();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // The indexing of layers further down relies on a negative result here for a layer that does not
  // exist.
  const int state = impl_->controller->FindState(layer, stateName);
  if (state < 0) {
    impl_->Warn(fmt::format("state:{}:{}", layer, stateName),
                fmt::format("animation: controller '{}' has no state '{}' in layer {} (Play ignored)",
                            impl_->controller->name(), stateName, layer));
    return;
  }
  // Jumping at once would change a layer that may be in the middle of its own step. The outer call
  // applies the request before it computes the pose.
  if (impl_->busy) {
    impl_->pending.push_back({layer, state, normalizedTime});
    return;
  }
  impl_->busy = true;
  LayerContext context{*this, impl_->parameters, impl_->onEvent};
  impl_->layers[static_cast<std::size_t>(layer)].Play(state, normalizedTime, context);
  impl_->ApplyPendingPlays(context);
  impl_->busy = false;
  impl_->ComputePose();
}

// The reference stays bound to a pose that Update and Play overwrite in place, so copy it to keep
// an earlier one.
const Pose& Animator::GetPose() const {
  return impl_->pose;
}

// Ignores a path that no used clip animates. The current pose is not recomputed, so the new rest
// values count from the next Update or Play.
void Animator::SetRestPose(std::string_view path, const PartPose& rest) {
  if (PartPose* part = impl_->rest.Find(path)) *part = rest;
}

StateInfo Animator::GetCurrentStateInfo(int layer) const {
  // Checked before the cast, which would turn -1 into a huge index. A bad layer gives a default
  // StateInfo without a warning.
  if (layer < 0 || layer >= static_cast<int>(impl_->layers.size())) return {};
  return impl_->layers[static_cast<std::size_t>(layer)].CurrentInfo(impl_->parameters);
}

StateInfo Animator::GetNextStateInfo(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(impl_->layers.size())) return {};
  return impl_->layers[static_cast<std::size_t>(layer)].NextInfo(impl_->parameters);
}

bool Animator::IsInTransition(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(impl_->layers.size())) return false;
  return impl_->layers[static_cast<std::size_t>(layer)].InTransition();
}

std::string_view Animator::GetBoneTransformPath(HumanBone bone) const {
  return impl_->rig.GetBoneTransformPath(bone);
}

void Animator::SetRig(Rig rig) {
  impl_->rig = std::move(rig);
}

const Controller& Animator::controller() const {
  return *impl_->controller;
}

}  // namespace bf::anim
