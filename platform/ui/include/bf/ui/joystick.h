#pragma once
// The on-screen stick: a background with a handle. Horizontal() and Vertical() are in -1..1 (up
// positive), analogue by deflection past a dead zone. A pointer drag that starts on it moves the
// handle; where the touch begins, the background moves under the thumb, so a press off centre
// starts at rest rather than with a jerk (it goes back when the finger lifts). When no pointer
// holds it, a value set by a script (SetValue) wins, else the gamepad's stick or the keys (which
// ramp up over a few frames rather than jumping), so a desktop player never needs the mouse.
#include "bf/core/component.h"
#include "bf/input/input.h"
#include "bf/ui/pointer_handler.h"
#include "bf/ui/rect_transform.h"

#include <optional>

namespace bf::ui {

class Joystick : public Component, public PointerHandler {
 public:
  Ref<RectTransform> background;  // empty: the joystick's own rectangle
  Ref<RectTransform> handle;
  float handleRange = 1.f;  // how far the handle travels, as a fraction of the background's radius
  float deadZone = Input::kStickDeadZone;  // deflections up to this read 0; the rest is rescaled
  bool recentre = true;                    // the background moves under the thumb where the touch begins

  void Fields(FieldVisitor& v) override {
    v("background", background);
    v("handle", handle);
    v("handleRange", handleRange);
    v("deadZone", deadZone);
    v("recentre", recentre);
  }

  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }
  glm::vec2 Direction() const { return value_; }
  // Holds (h, v) until the next SetValue; SetValue(0, 0) hands control back to the keys.
  void SetValue(float h, float v);
  bool dragging() const { return pointer_.has_value(); }

  // Keys take this long to push the stick from rest to full deflection.
  static constexpr float kKeyRampSeconds = 0.12f;

  bool HandlesDrag() const override { return true; }
  float DragThreshold() const override { return 0.f; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;

  // Reads the keys or the script value when no pointer holds the stick, and places the handle.
  // The UiSystem calls it once a frame after pointer events.
  void Step();

 private:
  void FollowPointer(glm::vec2 position);
  glm::vec2 ApplyDeadZone(glm::vec2 v) const;
  RectTransform* backgroundRect() const;
  void RestoreBackground();
  std::optional<int> pointer_;
  glm::vec2 touchCentre_{0.f};             // where the thumb came down, in screen pixels
  std::optional<glm::vec2> homePosition_;  // the background's place before it moved under a thumb
  glm::vec2 value_{0.f};
  glm::vec2 scriptValue_{0.f};
};

}  // namespace bf::ui
