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
  float scrollSensitivity = 1.f;

  void Fields(FieldVisitor& v) override {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("scrollSensitivity", scrollSensitivity);
  }

  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override;
  // Scrolls by `pixels` (screen direction, y down) and clamps.
  void ScrollBy(glm::vec2 pixels);
  // Moves content back inside the bounds computed by the last layout.
  void Clamp();

  // The object whose rectangle clips the content.
  GameObject& viewportObject() const;
};

}  // namespace bf::ui
