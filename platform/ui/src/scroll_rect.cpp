#include "bf/ui/scroll_rect.h"

#include "bf/core/game_object.h"

#include <algorithm>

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

void ScrollRect::OnScroll(const PointerEvent& e) {
  // Turning the wheel away shows what lies above: the content moves down the screen.
  ScrollBy(glm::vec2(-e.scrollDelta.x, e.scrollDelta.y) * kWheelPixels * scrollSensitivity);
}

RectTransform* ScrollRect::viewportRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

namespace {
float Length(const RectTransform& r, int axis) {
  return r.canvasMax()[axis] - r.canvasMin()[axis];
}
}  // namespace

float ScrollRect::NormalizedPosition(int axis) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = viewportRect();
  if (!c || !v || !c->laidOut() || !v->laidOut()) return 0.f;
  const float travel = Length(*c, axis) - Length(*v, axis);
  if (travel <= 0.f) return 0.f;
  return std::clamp((v->canvasMin()[axis] - c->canvasMin()[axis]) / travel, 0.f, 1.f);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  RectTransform* c = content.Get();
  const RectTransform* v = viewportRect();
  if (!c || !v || !c->laidOut() || !v->laidOut()) return;
  const float travel = Length(*c, axis) - Length(*v, axis);
  if (travel <= 0.f) return;
  const float wantedMin = v->canvasMin()[axis] - std::clamp(value, 0.f, 1.f) * travel;
  glm::vec2 delta{0.f};
  delta[axis] = wantedMin - c->canvasMin()[axis];
  c->anchoredPosition += delta / c->parentScale();
  c->ShiftLayoutResult(delta);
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
  RectTransform* v = viewportRect();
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
