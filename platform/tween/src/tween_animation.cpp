/*
 * Plays a component's own tween: a Play call builds a fresh clock and writes the start value, then
 * OnUpdate advances the clock, eases its progress and writes the result until the run finishes.
 * Both directions go through Write, which swaps the ends for a backwards run. Stop only clears the
 * playing flag, so the last written value stays.
 */
#include "bf/tween/tween_animation.h"

#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/ui/canvas_group.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"

namespace bf::tween {

void TweenAnimation::OnStart() {
  if (playOnStart) PlayForward();
}

void TweenAnimation::PlayForward() {
  Play(false);
}
void TweenAnimation::PlayBackwards() {
  Play(true);
}
void TweenAnimation::Stop() {
  playing_ = false;
}

void TweenAnimation::Play(bool backwards) {
  backwards_ = backwards;
  // The clock takes the timing now, so a changed duration, delay or loopType counts from the next
  // Play call, while OnUpdate picks up changes to from, to and ease at once.
  clock_ = TweenClock(duration, delay, loopType);
  playing_ = Write(0.f);
  // A run that is over before any time passes gets its end value here, without waiting for
  // OnUpdate.
  if (playing_ && clock_.finished()) {
    Write(1.f);
    playing_ = false;
  }
}

void TweenAnimation::OnUpdate() {
  if (!playing_) return;
  clock_.Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
  if (!clock_.started()) return;
  Write(Evaluate(ease, clock_.progress()));
  if (clock_.finished()) playing_ = false;
}

bool TweenAnimation::Write(float eased) {
  const glm::vec4 a = backwards_ ? to : from;
  const glm::vec4 b = backwards_ ? from : to;
  // eased may leave 0..1: curves such as easeOutBack overshoot, and mix then extrapolates, so 0 to
  // 200 at 1.1 gives 220.
  const glm::vec4 v = glm::mix(a, b, eased);
  GameObject& o = gameObject();
  auto missing = [&](const char* component) {
    log::Error("TweenAnimation on '{}': target {} needs {} on the same object", o.name(),
               EnumNames(static_cast<TweenTarget*>(nullptr))[static_cast<size_t>(target)], component);
    return false;
  };
  switch (target) {
    case TweenTarget::Position:
      if (auto* rt = o.GetComponent<ui::RectTransform>())
        rt->anchoredPosition = glm::vec2(v);
      else
        o.transform().SetLocalPosition(glm::vec3(v));
      return true;
    case TweenTarget::LocalScale:
      o.transform().SetLocalScale(glm::vec3(v));
      return true;
    case TweenTarget::Rotation:
      o.transform().SetLocalEulerAngles(glm::vec3(v));
      return true;
    case TweenTarget::ImageColor:
      if (auto* img = o.GetComponent<ui::Image>()) {
        img->SetColor(v);
        return true;
      }
      return missing("an Image");
    case TweenTarget::ImageFill:
      if (auto* img = o.GetComponent<ui::Image>()) {
        img->SetFillAmount(v.x);
        return true;
      }
      return missing("an Image");
    case TweenTarget::CanvasGroupAlpha:
      if (auto* group = o.GetComponent<ui::CanvasGroup>()) {
        group->SetAlpha(v.x);
        return true;
      }
      return missing("a CanvasGroup");
  }
  return false;
}

}  // namespace bf::tween
