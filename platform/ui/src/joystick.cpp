#include "bf/ui/joystick.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/input/input.h"

#include <algorithm>

namespace bf::ui {

namespace {
glm::vec2 ClampLength(glm::vec2 v) {
  const float len = glm::length(v);
  return len > 1.f ? v / len : v;
}
}  // namespace

RectTransform* Joystick::backgroundRect() const {
  if (RectTransform* b = background.Get()) return b;
  return gameObject().GetComponent<RectTransform>();
}

glm::vec2 Joystick::ApplyDeadZone(glm::vec2 v) const {
  return Input::ApplyDeadZone(v, deadZone);
}

void Joystick::RestoreBackground() {
  if (!homePosition_) return;
  if (RectTransform* bg = backgroundRect()) bg->anchoredPosition = *homePosition_;
  homePosition_.reset();
}

void Joystick::SetValue(float h, float v) {
  scriptValue_ = ClampLength({h, v});
  if (!pointer_) value_ = scriptValue_;  // a script is no thumb: its value is taken as it is
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (pointer_) return;  // a second finger does not steal the stick
  pointer_ = e.pointerId;
  RectTransform* bg = backgroundRect();
  touchCentre_ = bg && !bg->screenRect().empty() ? bg->screenRect().center() : e.position;
  if (recentre && bg && !bg->screenRect().empty()) {
    // Screen pixels to the parent's units: the rectangle's size on screen over its size in units.
    const glm::vec2 units = bg->rectSize();
    const glm::vec2 perPixel = glm::vec2(units.x / std::max(bg->screenRect().width, 1e-3f),
                                         units.y / std::max(bg->screenRect().height, 1e-3f));
    const glm::vec2 shift = (e.position - touchCentre_) * perPixel;
    homePosition_ = bg->anchoredPosition;
    bg->anchoredPosition += glm::vec2(shift.x, -shift.y);  // anchored y runs up, screen y down
    touchCentre_ = e.position;
  }
  FollowPointer(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (pointer_ == e.pointerId) FollowPointer(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (pointer_ != e.pointerId) return;
  pointer_.reset();
  value_ = glm::vec2(0.f);
  RestoreBackground();
  Step();
}

void Joystick::OnDisable() {
  pointer_.reset();
  value_ = glm::vec2(0.f);
  RestoreBackground();
}

void Joystick::FollowPointer(glm::vec2 position) {
  RectTransform* bg = backgroundRect();
  if (!bg || bg->screenRect().empty()) return;
  const UiRect& r = bg->screenRect();
  const glm::vec2 radius = glm::vec2(r.width, r.height) * 0.5f * std::max(handleRange, 1e-3f);
  glm::vec2 d = (position - touchCentre_) / radius;
  d.y = -d.y;  // screen y points down, the stick's up is positive
  value_ = ApplyDeadZone(ClampLength(d));
}

void Joystick::Step() {
  if (!pointer_) {
    const glm::vec2 keys = ClampLength(Input::KeyAxis());
    const glm::vec2 pad = Input::PadStick();  // the window applied the dead zone already
    if (scriptValue_ != glm::vec2(0.f)) {
      value_ = scriptValue_;
    } else if (glm::length(pad) > glm::length(keys)) {
      value_ = ClampLength(pad);
    } else if (keys == glm::vec2(0.f)) {
      value_ = glm::vec2(0.f);  // letting go stops at once
    } else {
      // The keys' direction at once, the deflection growing from rest to full in kKeyRampSeconds.
      const float step = Time::unscaledDeltaTime() / kKeyRampSeconds;
      const float length = std::min(glm::length(keys), glm::length(value_) + step);
      value_ = keys / glm::length(keys) * length;
    }
  }
  RectTransform* h = handle.Get();
  RectTransform* bg = backgroundRect();
  if (h && bg) h->anchoredPosition = value_ * bg->rectSize() * 0.5f * handleRange;
}

}  // namespace bf::ui
