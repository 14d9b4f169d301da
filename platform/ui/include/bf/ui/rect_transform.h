#pragma once
// The layout of a UI object relative to its parent's rectangle, in canvas units with y UP:
// anchorMin/anchorMax are fractions of the parent's rectangle, pivot a fraction of this one,
// anchoredPosition the pivot's offset from the anchor point (lerp of the anchors by pivot), and
// sizeDelta what is added to the anchors' span. The UiSystem writes the resulting screen rectangle
// (pixels, origin top-left, y down) once a frame.
#include "bf/core/component.h"
#include "bf/ui/rect.h"

namespace bf::ui {

// The mapping from an object's local layout space (canvas units, y up, origin at its pivot) to its
// canvas (canvas units, y up, origin at the canvas's bottom-left): canvasPoint = origin + scale * local.
struct LayoutFrame {
  glm::vec2 origin{0.f};
  glm::vec2 scale{1.f};
  glm::vec2 Map(glm::vec2 local) const { return origin + scale * local; }
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 sizeDelta{100.f, 100.f};

  void Fields(FieldVisitor& v) override {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
  }

  // Screen rectangle in pixels from the last layout; empty when not under a visible canvas.
  const UiRect& screenRect() const { return screenRect_; }
  // Size in canvas units (the local rectangle before scaling) from the last layout.
  glm::vec2 rectSize() const { return rectSize_; }
  // Pixels per canvas unit of the canvas this object was laid out in (1 when not laid out).
  float canvasScale() const { return canvasScale_; }
  // The rectangle in canvas units (y up, origin at the canvas's bottom-left), after scaling.
  glm::vec2 canvasMin() const { return canvasMin_; }
  glm::vec2 canvasMax() const { return canvasMax_; }
  // Canvas units per unit of anchoredPosition (the parents' accumulated scale).
  glm::vec2 parentScale() const { return parentScale_; }
  bool laidOut() const { return laidOut_; }

  struct LayoutResult {
    UiRect screen;
    glm::vec2 size{0.f};
    float canvasScale = 1.f;
    glm::vec2 canvasMin{0.f}, canvasMax{0.f};
    glm::vec2 parentScale{1.f};
  };
  // Engine use (UiSystem layout, ScrollRect moving its content).
  void SetLayoutResult(const LayoutResult& r) {
    screenRect_ = r.screen;
    rectSize_ = r.size;
    canvasScale_ = r.canvasScale;
    canvasMin_ = r.canvasMin;
    canvasMax_ = r.canvasMax;
    parentScale_ = r.parentScale;
    laidOut_ = true;
  }
  void ClearLayoutResult() {
    screenRect_ = {};
    laidOut_ = false;
  }
  // Shifts the stored result by `canvasDelta` canvas units (y up), as moving anchoredPosition does.
  void ShiftLayoutResult(glm::vec2 canvasDelta) {
    canvasMin_ += canvasDelta;
    canvasMax_ += canvasDelta;
    screenRect_.x += canvasDelta.x * canvasScale_;
    screenRect_.y -= canvasDelta.y * canvasScale_;
  }

 private:
  UiRect screenRect_;
  glm::vec2 rectSize_{0.f};
  float canvasScale_ = 1.f;
  glm::vec2 canvasMin_{0.f}, canvasMax_{0.f};
  glm::vec2 parentScale_{1.f};
  bool laidOut_ = false;
};

}  // namespace bf::ui
