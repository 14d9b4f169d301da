#pragma once
// The running state machine of one controller layer inside one Animator: which state plays, how far, the
// cross-fade in progress, and the hooks of its states.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "bf/animation/animator.h"
#include "event_crossing.h"
#include "parameter_store.h"

namespace bf::anim {

// What a layer needs from its Animator during one call; lives for that call only.
struct LayerContext {
  Animator& animator;
  ParameterStore& parameters;
  const Animator::EventCallback& onEvent;
};

class LayerPlayer {
 public:
  // `controller`, `clips` and `hooks` must outlive construction; controller and clips also the player.
  LayerPlayer(const Controller& controller, int layer, const ClipLibrary& clips, const HookRegistry* hooks,
              const std::function<void(std::string_view)>& warn);

  void Update(float dt, LayerContext& context);
  // Jumps to `state` at `normalizedTime`, ending any cross-fade; hooks see the exits and the entry.
  void Play(int state, float normalizedTime, LayerContext& context);
  // Writes the layer's pose into `out`; scratch poses must have out's paths.
  void SamplePose(Pose& out, Pose& scratchFrom, Pose& scratchTo, const Pose& rest) const;

  StateInfo CurrentInfo(const ParameterStore& parameters) const;
  StateInfo NextInfo(const ParameterStore& parameters) const;
  bool InTransition() const { return next_.has_value(); }
  float weight() const { return def_->weight; }

 private:
  struct Playback {
    int state = 0;
    double time = 0.0;  // normalised
    Sweep lastSweep{0.0, 0.0, true};
    bool advanced = false;  // a non-zero advance happened; later sweeps exclude their start point
  };
  // Resolved per-state data the hot path needs.
  struct StateRuntime {
    const Clip* clip = nullptr;  // nullptr when the library lacks it (warned); plays as an empty 1 s clip
    bool loop = false;
    float length = 1.0f;
    std::vector<double> eventPoints;  // normalised, sorted like clip->events()
    std::vector<std::unique_ptr<StateHook>> hooks;
  };

  void TryStartTransition(LayerContext& context);
  bool ExitTimeReached(const Transition& transition) const;
  void StartTransition(const Transition& transition, LayerContext& context);
  void Advance(Playback& playback, float dt, LayerContext& context);
  void Enter(const Playback& playback, LayerContext& context);
  void Exit(const Playback& playback, LayerContext& context);
  StateInfo Info(const Playback& playback, const ParameterStore& parameters) const;
  float EffectiveSpeed(int state, const ParameterStore& parameters) const;
  void SampleState(const Playback& playback, Pose& out) const;

  const LayerDef* def_;
  int layer_;
  std::vector<StateRuntime> states_;
  Playback current_;
  std::optional<Playback> next_;
  float fadeDuration_ = 0.0f;  // seconds
  float fadeElapsed_ = 0.0f;   // seconds
  bool started_ = false;       // the default state's OnStateEnter waits for the first Update
};

}  // namespace bf::anim
