#pragma once
// Scrolls `content` inside the viewport by dragging, kept within the content's bounds (content
// smaller than the viewport stays where its pivot puts it). Everything below the viewport is
// clipped to the viewport's rectangle.
#include "bf/core/component.h"
#include "bf/ui/pointer_handler.h"
#include "bf/ui/rect_transform.h"

namespace bf::ui {

class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: the ScrollRect's own rectangle
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 1.f;  // multiplies drags and the wheel (kWheelPixels per notch)
  static constexpr float kWheelPixels = 40.f;

  void Fields(FieldVisitor& v) override {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("scrollSensitivity", scrollSensitivity);
  }

  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  bool HandlesScroll() const override { return true; }
  void OnDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  // Where the view is along the content, 0..1: 0 is the left or the bottom end, 1 the right or the
  // top end (0 when the content is not longer than the view). From the last layout.
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  // Moves the content so the view sits at `value` (clamped to 0..1) of its travel.
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
  // Scrolls by `pixels` (screen direction, y down) and clamps.
  void ScrollBy(glm::vec2 pixels);
  // Moves content back inside the bounds computed by the last layout.
  void Clamp();

  // The object whose rectangle clips the content.
  GameObject& viewportObject() const;

 private:
  RectTransform* viewportRect() const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);
};

}  // namespace bf::ui
