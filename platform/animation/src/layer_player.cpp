/*
 * Runs one controller layer as a state machine with cross-fades. Each Update may start a
 * transition, advances the playing state and any fade target, firing the events they sweep over,
 * and then calls the update hooks. Transitions are tested before time moves, so a looping state's
 * exit time passed in one Update is acted on in the next, through the sweep that Advance stored.
 * SamplePose only reads the playbacks and turns them into a pose.
 */
#include "layer_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "pose_blend.h"

namespace bf::anim {

LayerPlayer::LayerPlayer(const Controller& controller, int layer, const ClipLibrary& clips,
                         const HookRegistry* hooks, const std::function<void(std::string_view)>& warn)
    : def_(&controller.layers()[static_cast<std::size_t>(layer)]), layer_(layer) {
  states_.resize(def_->states.size());
  for (std::size_t i = 0; i < def_->states.size(); ++i) {
    const StateDef& state = def_->states[i];
    StateRuntime& runtime = states_[i];
    runtime.clip = clips.Find(state.clip);
    if (!runtime.clip) {
      warn(fmt::format(
          "animation: state '{}' of controller '{}' plays clip '{}', which the clip library lacks",
          state.name, controller.name(), state.clip));
    } else {
      runtime.length = runtime.clip->length();
      // Event times are in seconds and become fractions of the clip: 0.5 s in a 2 s clip is stored
      // as 0.25.
      for (const AnimationEvent& event : runtime.clip->events())
        runtime.eventPoints.push_back(event.time / runtime.length);
    }
    // The state's own loop setting wins over the clip's; with neither a setting nor a clip, the
    // state does not loop.
    runtime.loop = state.loop.value_or(runtime.clip && runtime.clip->loop());
    for (const std::string& hookName : state.behaviours) {
      std::unique_ptr<StateHook> hook = hooks ? hooks->Create(hookName) : nullptr;
      if (hook) {
        runtime.hooks.push_back(std::move(hook));
      } else {
        warn(fmt::format("animation: state '{}' of controller '{}' names hook '{}', which is not registered",
                         state.name, controller.name(), hookName));
      }
    }
  }
  current_.state = def_->defaultState;
}

void LayerPlayer::Update(float dt, LayerContext& context) {
  if (!started_) {
    started_ = true;
    Enter(current_, context);
  }
  // Nothing is tested while a fade runs, so even an any-state transition cannot interrupt one.
  if (!InTransition()) TryStartTransition(context);
  Advance(current_, dt, context);
  if (next_) {
    Advance(*next_, dt, context);
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
      // A state fading into itself already had its exit in StartTransition, so a second one is
      // skipped.
      if (next_->state != current_.state) Exit(current_, context);
      // The target carries on from the time it reached during the fade.
      current_ = *next_;
      next_.reset();
    }
  }
  // Copies: a hook may not reach the playbacks, but keep them stable while hooks run regardless.
  const Playback current = current_;
  const std::optional<Playback> next = next_;
  const StateInfo currentInfo = Info(current, context.parameters);
  // In a fade from a state into itself both playbacks share one set of hooks, which get only the
  // incoming playback's update.
  if (!next || next->state != current.state) {
    for (auto& hook : states_[static_cast<std::size_t>(current.state)].hooks)
      hook->OnStateUpdate(context.animator, currentInfo);
  }
  if (next) {
    const StateInfo nextInfo = Info(*next, context.parameters);
    for (auto& hook : states_[static_cast<std::size_t>(next->state)].hooks)
      hook->OnStateUpdate(context.animator, nextInfo);
  }
}

void LayerPlayer::Play(int state, float normalizedTime, LayerContext& context) {
  if (started_) {
    // A self-fade has left its hooks entered just once, so the single exit below balances them.
    if (next_ && next_->state != current_.state) Exit(*next_, context);
    Exit(current_, context);
  }
  next_.reset();
  current_ = Playback{};
  current_.state = state;
  current_.time = normalizedTime;
  // The jump itself crosses nothing, and because advanced is false the first non-zero advance also
  // covers this starting point.
  current_.lastSweep = {normalizedTime, normalizedTime, true};
  // Before the first Update nothing has been entered; that Update then enters the state set here,
  // so its hooks see a single entry.
  if (started_) Enter(current_, context);
}

// Any-state transitions come before the state's own, and in each list the first that qualifies
// wins. At most one starts per call.
void LayerPlayer::TryStartTransition(LayerContext& context) {
  for (const Transition& transition : def_->anyStateTransitions) {
    if (transition.to == current_.state && !transition.canTransitionToSelf) continue;
    if (context.parameters.AllHold(transition.conditions) && ExitTimeReached(transition)) {
      StartTransition(transition, context);
      return;
    }
  }
  for (const Transition& transition : def_->states[static_cast<std::size_t>(current_.state)].transitions) {
    if (context.parameters.AllHold(transition.conditions) && ExitTimeReached(transition)) {
      StartTransition(transition, context);
      return;
    }
  }
}

// Example for a looping state with exit time 0.75: a last sweep from 1.6 to 1.8 passes 1.75 and
// counts, one from 1.8 to 1.9 does not.
bool LayerPlayer::ExitTimeReached(const Transition& transition) const {
  if (!transition.hasExitTime) return true;
  const StateRuntime& runtime = states_[static_cast<std::size_t>(current_.state)];
  // In a looping state an exit time below 1 comes round once per loop and only counts as it is passed;
  // otherwise it is reached once and stays reached.
  if (runtime.loop && transition.exitTime < 1.0f)
    return current_.advanced && Crosses(current_.lastSweep, transition.exitTime, true);
  // Time keeps growing over loops, so an exit time of 1.5 is reached halfway through the second
  // pass.
  return current_.time >= transition.exitTime;
}

void LayerPlayer::StartTransition(const Transition& transition, LayerContext& context) {
  // Triggers are spent when the transition starts; a fade that Play later cuts short does not give
  // them back.
  context.parameters.ConsumeTriggers(transition.conditions);
  Playback target;
  target.state = transition.to;
  // A zero or negative duration switches at once: next_ stays empty, and Update advances the new
  // state in the same call.
  if (transition.duration <= 0.0f) {
    Exit(current_, context);
    current_ = target;
    Enter(current_, context);
    return;
  }
  // Restarting the playing state: its hooks see it end before it begins again.
  if (target.state == current_.state) Exit(current_, context);
  // Set before Enter so that the entry hooks' info already reports inTransition.
  next_ = target;
  fadeDuration_ = transition.duration;
  fadeElapsed_ = 0.0f;
  Enter(*next_, context);
}

void LayerPlayer::Advance(Playback& playback, float dt, LayerContext& context) {
  const StateRuntime& runtime = states_[static_cast<std::size_t>(playback.state)];
  // Seconds become normalised time: dt 0.1 at speed 2 with length 4 gives 0.05. A negative speed
  // plays backwards.
  const double delta =
      static_cast<double>(dt) * EffectiveSpeed(playback.state, context.parameters) / runtime.length;
  const Sweep sweep{playback.time, playback.time + delta, !playback.advanced};
  // Stored even when delta is zero; otherwise a halted state would keep meeting its exit time
  // through an old sweep.
  playback.lastSweep = sweep;
  if (delta == 0.0) return;
  // Left unwrapped so that it counts loops; SampleState folds it into the clip's range.
  playback.time = sweep.to;
  playback.advanced = true;
  if (!runtime.clip || runtime.eventPoints.empty()) return;
  const std::vector<AnimationEvent>& events = runtime.clip->events();
  ForEachCrossing(sweep, runtime.eventPoints, runtime.loop, [&](std::size_t i) {
    if (context.onEvent) context.onEvent(events[i].function, events[i].argument);
  });
}

void LayerPlayer::Enter(const Playback& playback, LayerContext& context) {
  const StateInfo info = Info(playback, context.parameters);
  for (auto& hook : states_[static_cast<std::size_t>(playback.state)].hooks)
    hook->OnStateEnter(context.animator, info);
}

void LayerPlayer::Exit(const Playback& playback, LayerContext& context) {
  const StateInfo info = Info(playback, context.parameters);
  for (auto& hook : states_[static_cast<std::size_t>(playback.state)].hooks)
    hook->OnStateExit(context.animator, info);
}

float LayerPlayer::EffectiveSpeed(int state, const ParameterStore& parameters) const {
  const StateDef& def = def_->states[static_cast<std::size_t>(state)];
  float speed = def.speed;
  // A negative index means no parameter. The live value is read on each call, so a change takes
  // effect at the next advance.
  if (def.speedParameter >= 0) speed *= parameters.value(def.speedParameter).floatValue;
  return speed;
}

StateInfo LayerPlayer::Info(const Playback& playback, const ParameterStore& parameters) const {
  const StateRuntime& runtime = states_[static_cast<std::size_t>(playback.state)];
  StateInfo info;
  info.name = def_->states[static_cast<std::size_t>(playback.state)].name;
  info.layer = layer_;
  info.normalizedTime = static_cast<float>(playback.time);
  info.length = runtime.length;
  info.loop = runtime.loop;
  info.speed = EffectiveSpeed(playback.state, parameters);
  info.inTransition = InTransition();
  return info;
}

StateInfo LayerPlayer::CurrentInfo(const ParameterStore& parameters) const {
  return Info(current_, parameters);
}

StateInfo LayerPlayer::NextInfo(const ParameterStore& parameters) const {
  if (!next_) return {};
  return Info(*next_, parameters);
}

void LayerPlayer::SampleState(const Playback& playback, Pose& out) const {
  // Cleared first so that a state without a clip animates nothing instead of keeping channels from
  // an earlier sample.
  out.ClearChannels();
  const StateRuntime& runtime = states_[static_cast<std::size_t>(playback.state)];
  if (!runtime.clip) return;
  // Looping keeps the fractional part (2.25 gives 0.25, -0.25 gives 0.75); otherwise the first or
  // last frame is held.
  const double passes =
      runtime.loop ? playback.time - std::floor(playback.time) : std::clamp(playback.time, 0.0, 1.0);
  runtime.clip->Sample(static_cast<float>(passes * runtime.length), out);
}

void LayerPlayer::SamplePose(Pose& out, Pose& scratchFrom, Pose& scratchTo, const Pose& rest) const {
  if (!next_) {
    SampleState(current_, out);
    return;
  }
  SampleState(current_, scratchFrom);
  SampleState(*next_, scratchTo);
  // A fade that is 0.25 s into 1 s gives the target a weight of 0.25.
  const float weight = fadeDuration_ > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
  BlendPoses(scratchFrom, scratchTo, weight, rest, out);
}

}  // namespace bf::anim
