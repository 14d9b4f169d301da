#include "bf/ui/scroll_rect.h"

#include "bf/core/game_object.h"

namespace bf::ui {

GameObject& ScrollRect::viewportObject() const {
  if (RectTransform* v = viewport.Get()) return v->gameObject();
  return gameObject();
}

namespace {
// The offset (canvas units) that brings content [cMin, cMax] back within view [vMin, vMax] on one
// axis. Content smaller than the view is first grown around its pivot to the view's size, so it
// rests where its pivot places it (a top-pivoted list sits at the top).
float AxisOffset(float cMin, float cMax, float vMin, float vMax, float pivot) {
  const float shortfall = (vMax - vMin) - (cMax - cMin);
  if (shortfall > 0.f) {
    cMin -= shortfall * pivot;
    cMax += shortfall * (1.f - pivot);
  }
  if (cMin > vMin) return vMin - cMin;
  if (cMax < vMax) return vMax - cMax;
  return 0.f;
}
}  // namespace

void ScrollRect::OnDrag(const PointerEvent& e) {
  ScrollBy(e.delta * scrollSensitivity);
}

void ScrollRect::ScrollBy(glm::vec2 pixels) {
  RectTransform* c = content.Get();
  if (!c || !c->laidOut()) return;
  glm::vec2 canvasDelta = glm::vec2(pixels.x, -pixels.y) / c->canvasScale();
  if (!horizontal) canvasDelta.x = 0.f;
  if (!vertical) canvasDelta.y = 0.f;
  c->anchoredPosition += canvasDelta / c->parentScale();
  c->ShiftLayoutResult(canvasDelta);
  Clamp();
}

void ScrollRect::Clamp() {
  RectTransform* c = content.Get();
  RectTransform* v = viewport.Get();
  if (!v) v = gameObject().GetComponent<RectTransform>();
  if (!c || !v || !c->laidOut() || !v->laidOut()) return;
  glm::vec2 offset{0.f};
  if (horizontal)
    offset.x = AxisOffset(c->canvasMin().x, c->canvasMax().x, v->canvasMin().x, v->canvasMax().x, c->pivot.x);
  if (vertical)
    offset.y = AxisOffset(c->canvasMin().y, c->canvasMax().y, v->canvasMin().y, v->canvasMax().y, c->pivot.y);
  if (offset == glm::vec2(0.f)) return;
  c->anchoredPosition += offset / c->parentScale();
  c->ShiftLayoutResult(offset);
}

}  // namespace bf::ui
