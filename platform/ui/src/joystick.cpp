#include "bf/ui/joystick.h"

#include "bf/core/game_object.h"
#include "bf/input/input.h"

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
  return glm::length(v) < deadZone ? glm::vec2(0.f) : v;
}

void Joystick::SetValue(float h, float v) {
  scriptValue_ = ClampLength({h, v});
  if (!pointer_) value_ = ApplyDeadZone(scriptValue_);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (pointer_) return;  // a second finger does not steal the stick
  pointer_ = e.pointerId;
  FollowPointer(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (pointer_ == e.pointerId) FollowPointer(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (pointer_ != e.pointerId) return;
  pointer_.reset();
  value_ = glm::vec2(0.f);
  Step();
}

void Joystick::OnDisable() {
  pointer_.reset();
  value_ = glm::vec2(0.f);
}

void Joystick::FollowPointer(glm::vec2 position) {
  RectTransform* bg = backgroundRect();
  if (!bg || bg->screenRect().empty()) return;
  const UiRect& r = bg->screenRect();
  const glm::vec2 radius = glm::vec2(r.width, r.height) * 0.5f * std::max(handleRange, 1e-3f);
  glm::vec2 d = (position - r.center()) / radius;
  d.y = -d.y;  // screen y points down, the stick's up is positive
  value_ = ApplyDeadZone(ClampLength(d));
}

void Joystick::Step() {
  if (!pointer_) {
    const glm::vec2 source = scriptValue_ != glm::vec2(0.f) ? scriptValue_ : ClampLength(Input::MoveAxis());
    value_ = ApplyDeadZone(source);
  }
  RectTransform* h = handle.Get();
  RectTransform* bg = backgroundRect();
  if (h && bg) h->anchoredPosition = value_ * bg->rectSize() * 0.5f * handleRange;
}

}  // namespace bf::ui
