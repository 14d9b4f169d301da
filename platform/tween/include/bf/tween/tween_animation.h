#pragma once
// A tween set up in scene data: one property of its own object from `from` to `to`, for popups'
// entrance animations, stars, flashes. Values are vectors of up to four numbers; a property uses
// the first ones it needs (position and rotation x, y, z; a colour r, g, b, a; fill and alpha x).
// Position is the anchored position (x, y) on a UI object with a RectTransform, else the local
// position; rotation is local Euler degrees.
#include "bf/core/component.h"
#include "bf/tween/ease.h"
#include "bf/tween/tween_clock.h"

#include <array>
#include <span>
#include <string_view>

namespace bf::tween {

enum class TweenTarget { Position, LocalScale, Rotation, ImageColor, ImageFill, CanvasGroupAlpha };
inline std::span<const std::string_view> EnumNames(TweenTarget*) {
  static constexpr std::array<std::string_view, 6> kNames = {"Position",   "LocalScale", "Rotation",
                                                             "ImageColor", "ImageFill",  "CanvasGroupAlpha"};
  return kNames;
}

class TweenAnimation : public Component {
 public:
  TweenTarget target = TweenTarget::LocalScale;
  glm::vec4 from{0.f, 0.f, 0.f, 1.f};
  glm::vec4 to{1.f};
  float duration = 1.f;      // seconds of one run
  float delay = 0.f;         // seconds before the first run
  Ease ease = Ease::linear;  // by name in scene files: "linear", "easeOutBack", ...
  LoopType loopType = LoopType::none;
  bool playOnStart = false;
  // Runs on unscaled time: a popup shown while the game is paused still animates in.
  bool ignoreTimeScale = false;

  void Fields(FieldVisitor& v) override {
    v("target", target);
    v("from", from);
    v("to", to);
    v("duration", duration);
    v("delay", delay);
    v("ease", ease);
    v("loopType", loopType);
    v("playOnStart", playOnStart);
    v("ignoreTimeScale", ignoreTimeScale);
  }

  // Starts from `from` (shown at once, also through the delay) towards `to`; restarts a running one.
  void PlayForward();
  // The same from `to` back to `from`.
  void PlayBackwards();
  // Ends the animation where it is.
  void Stop();
  // True from a Play call until the run ends (through the delay; always, for loops).
  bool IsPlaying() const { return playing_; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Play(bool backwards);
  // Writes the value at eased progress `eased` (0 at the run's start value); false when the object
  // lacks the component the target needs.
  bool Write(float eased);
  TweenClock clock_;
  bool playing_ = false;
  bool backwards_ = false;
};

}  // namespace bf::tween
