#pragma once
// The on-screen stick: a background with a handle. Horizontal() and Vertical() are in -1..1 (up
// positive). A pointer drag that starts on it moves the handle; when no pointer holds it, a value set
// by a script (SetValue) wins, else the keyboard and gamepad (bf::Input::MoveAxis), so a desktop
// player never needs the mouse.
#include "bf/core/component.h"
#include "bf/ui/pointer_handler.h"
#include "bf/ui/rect_transform.h"

#include <optional>

namespace bf::ui {

class Joystick : public Component, public PointerHandler {
 public:
  Ref<RectTransform> background;  // empty: the joystick's own rectangle
  Ref<RectTransform> handle;
  float handleRange = 1.f;  // how far the handle travels, as a fraction of the background's radius
  float deadZone = 0.f;     // magnitudes below this read as 0

  void Fields(FieldVisitor& v) override {
    v("background", background);
    v("handle", handle);
    v("handleRange", handleRange);
    v("deadZone", deadZone);
  }

  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }
  glm::vec2 Direction() const { return value_; }
  // Holds (h, v) until the next SetValue; SetValue(0, 0) hands control back to the keys.
  void SetValue(float h, float v);
  bool dragging() const { return pointer_.has_value(); }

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
  std::optional<int> pointer_;
  glm::vec2 value_{0.f};
  glm::vec2 scriptValue_{0.f};
};

}  // namespace bf::ui
