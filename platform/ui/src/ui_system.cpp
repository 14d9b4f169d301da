/*
 * Lays out the canvases and drives the UI's frame. Layout rebuilds the draw list, the hit targets
 * and the rectangle table from nothing, walking down from each root canvas and handing a Context
 * by value to the children. Step lays out first so that events meet current rectangles, then
 * dispatches input, updates joysticks and buttons, and lays out again to take in what they
 * changed. InstallUi hooks Step into the world's PreUpdate phase.
 */
#include "bf/ui/ui_system.h"

#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/ui/button.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_group.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/joystick.h"
#include "bf/ui/rect_mask.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace bf::ui {

namespace {
// The turn about the screen's normal of an object's own rotation, in degrees counter-clockwise
// (a spinner, a tilted badge). Layout and presses ignore it; only images are drawn turned.
float ZDegrees(const GameObject& object) {
  const glm::quat q = object.transform().localRotation();
  // For a quarter turn z and w are both about 0.707, atan2 gives 45 degrees, and doubling makes
  // 90.
  return glm::degrees(2.f * std::atan2(q.z, q.w));
}
}  // namespace

// What a parent hands down to its children during layout.
struct UiSystem::Context {
  glm::vec2 localMin{0.f}, localMax{0.f};  // the parent's rectangle in its own layout space
  LayoutFrame frame;                       // the parent's layout space -> canvas units
  // In screen pixels with y down, like the finished rectangles, while the layout space above has y
  // up.
  UiRect clip;
  GroupState group;
  float scale = 1.f;         // pixels per canvas unit
  float screenHeight = 0.f;  // pixels
  int sortingOrder = 0;
};

UiSystem* UiSystem::Find(const World& world) {
  return world.FindObjectOfType<UiSystem>(true);
}

EventSystem& UiSystem::events() {
  // Created on demand, since both Layout and Step reach it through here.
  if (!events_) events_ = std::make_unique<EventSystem>(gameObject().world());
  return *events_;
}

void UiSystem::Step() {
  Layout();
  ClampScrollRects();
  events().Dispatch(Time::unscaledDeltaTime());
  World& world = gameObject().world();
  // Joysticks step after the dispatch, so their handles follow this frame's pointer events.
  for (Joystick* j : world.FindObjectsOfType<Joystick>())
    if (j->isActiveAndEnabled()) j->Step();
  for (Button* b : world.FindObjectsOfType<Button>())
    if (b->isActiveAndEnabled()) b->ApplyTransition();
  Layout();
}

const std::vector<UiDrawItem>& UiSystem::BuildDrawList() {
  // Laid out afresh, so changes made since the last Step are drawn. The returned list is a member
  // that the next Layout clears.
  Layout();
  return drawList_;
}

std::optional<UiRect> UiSystem::ScreenRectOf(const GameObject& object) const {
  auto it = rects_.find(object.id());
  // Objects the last layout did not reach, such as inactive ones, have no entry.
  if (it == rects_.end()) return std::nullopt;
  return it->second.rect;
}

std::optional<UiRect> UiSystem::VisibleRectOf(const GameObject& object) const {
  auto it = rects_.find(object.id());
  if (it == rects_.end()) return std::nullopt;
  // The stored clip comes from the ancestors only; an object that clips its children is not cut by
  // its own rectangle here.
  return it->second.rect.Intersect(it->second.clip);
}

void UiSystem::ClampScrollRects() {
  bool moved = false;
  for (ScrollRect* s : gameObject().world().FindObjectsOfType<ScrollRect>()) {
    if (!s->isActiveAndEnabled()) continue;
    RectTransform* c = s->content.Get();
    // Clamp returns nothing, so a correction is noticed by comparing the position before and
    // after.
    const glm::vec2 before = c ? c->anchoredPosition : glm::vec2(0.f);
    s->Clamp();
    moved = moved || (c && c->anchoredPosition != before);
  }
  if (moved) Layout();  // children of moved content need their new rectangles before hit tests
}

void UiSystem::Layout() {
  World& world = gameObject().world();
  drawList_.clear();
  hitTargets_.clear();
  rects_.clear();
  // Kept as ids because a component may have been removed since the last layout; the cast then
  // yields null and the id is skipped.
  for (uint64_t id : laidOutTransforms_)
    if (auto* rt = dynamic_cast<RectTransform*>(world.FindComponent(id))) rt->ClearLayoutResult();
  laidOutTransforms_.clear();

  clippers_.clear();
  // Gathered before the walk, because a scroll rect's viewport may be another object than the one
  // carrying the component.
  for (ScrollRect* s : world.FindObjectsOfType<ScrollRect>())
    if (s->isActiveAndEnabled()) clippers_.insert(s->viewportObject().id());
  for (RectMask2D* m : world.FindObjectsOfType<RectMask2D>())
    if (m->isActiveAndEnabled()) clippers_.insert(m->gameObject().id());

  std::vector<Canvas*> canvases;
  // Nested canvases are left out here, as the walk from their root canvas reaches them.
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
  // Lower orders come first and so lie beneath; the stable sort keeps canvases of equal order in
  // the sequence they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  const glm::vec2 screen(static_cast<float>(Application::screenWidth()),
                         static_cast<float>(Application::screenHeight()));
  for (Canvas* canvas : canvases) {
    GameObject& root = canvas->gameObject();
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->isActiveAndEnabled() ? scaler->ComputeScaleFactor(screen) : 1.f;
    Context ctx;
    ctx.localMin = glm::vec2(0.f);
    // A 1920x1080 screen at scale 1.5 is laid out as 1280x720 canvas units.
    ctx.localMax = screen / scale;
    ctx.clip = {0.f, 0.f, screen.x, screen.y};
    // Covers the groups on the root and above it, since VisitObject runs only for its descendants.
    ctx.group = EffectiveGroupState(root);
    ctx.scale = scale;
    ctx.screenHeight = screen.y;
    ctx.sortingOrder = canvas->sortingOrder;
    // The canvas fills the screen whatever its own RectTransform says.
    rects_[root.id()] = {ctx.clip, ctx.clip};
    if (auto* rt = root.GetComponent<RectTransform>()) {
      rt->SetLayoutResult({ctx.clip, ctx.localMax, scale, glm::vec2(0.f), ctx.localMax, glm::vec2(1.f)});
      laidOutTransforms_.push_back(rt->id());
    }
    for (Transform* child : root.transform().children()) VisitObject(child->gameObject(), ctx);
  }
  // Handed over after all canvases are walked, so the targets run from the lowest canvas to the
  // topmost.
  events().SetHitTargets(hitTargets_);
}

void UiSystem::VisitObject(GameObject& object, const Context& parent) {
  // The object's own flag is enough: the walk never descends into an inactive parent, and the root
  // canvas was checked as active.
  if (!object.activeSelf() || object.pendingRemoval()) return;
  // Returning here leaves out the whole subtree of a disabled nested canvas.
  if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;

  // A copy, so changes for this object reach its children but not its siblings.
  Context ctx = parent;
  RectTransform* rt = object.GetComponent<RectTransform>();
  glm::vec2 size = parent.localMax - parent.localMin;
  if (rt) {
    // Anchors are fractions of the parent's rectangle; the anchored position moves the pivot away
    // from the anchor point (the anchors interpolated by the pivot). All y values point up here.
    const glm::vec2 parentSize = parent.localMax - parent.localMin;
    // Example on one axis: in a parent spanning 0 to 100, both anchors at 0.5 put lo and hi at 50.
    // A sizeDelta of 20 makes the size 20, and with pivot 0 and anchored position 10 the pivot
    // lands at 60, so at scale 1 the object spans 60 to 80.
    const glm::vec2 anchorLo = parent.localMin + rt->anchorMin * parentSize;
    const glm::vec2 anchorHi = parent.localMin + rt->anchorMax * parentSize;
    size = (anchorHi - anchorLo) + rt->sizeDelta;
    const glm::vec2 pivotInParent = anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition;
    const glm::vec3 s = object.transform().localScale();
    ctx.frame = {parent.frame.Map(pivotInParent), parent.frame.scale * glm::vec2(s.x, s.y)};
    // Local coordinates have their origin at the pivot, so the object's scale grows or shrinks it
    // around that point.
    ctx.localMin = -rt->pivot * size;
    ctx.localMax = (glm::vec2(1.f) - rt->pivot) * size;
  }
  // Objects without a RectTransform fill their parent.
  const glm::vec2 a = ctx.frame.Map(ctx.localMin), b = ctx.frame.Map(ctx.localMax);
  // A negative scale swaps the corners; min and max put them in order, so width and height stay
  // non-negative.
  const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  // The top edge hi.y becomes the screen y: on a 1080 px high screen at scale 1, a top at 1000
  // gives y 80.
  const UiRect rect{lo.x * ctx.scale, ctx.screenHeight - hi.y * ctx.scale, (hi.x - lo.x) * ctx.scale,
                    (hi.y - lo.y) * ctx.scale};
  // Recorded even when fully clipped, so ScreenRectOf still answers for objects scrolled out of
  // view.
  rects_[object.id()] = {rect, ctx.clip};
  if (rt) {
    rt->SetLayoutResult({rect, size, ctx.scale, lo, hi, parent.frame.scale});
    laidOutTransforms_.push_back(rt->id());
  }

  for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
    if (!g->isActiveAndEnabled()) continue;
    if (g->ignoreParentGroups) ctx.group = GroupState{};
    ctx.group.alpha *= g->alpha;
    ctx.group.interactable = ctx.group.interactable && g->interactable;
    ctx.group.blocksRaycasts = ctx.group.blocksRaycasts && g->blocksRaycasts;
  }

  const bool visible = !rect.Intersect(ctx.clip).empty();
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    bool raycast = false;
    UiDrawItem item;
    if (auto* image = dynamic_cast<Image*>(c.get())) {
      raycast = image->raycastTarget;
      item.kind = UiDrawKind::Image;
      item.color = image->color * image->tint();
      item.sprite = image->sprite;
      item.imageType = image->type;
      item.fillMethod = image->fillMethod;
      item.fillAmount = std::clamp(image->fillAmount, 0.f, 1.f);
      item.fillOrigin = image->fillOrigin;
      item.fillClockwise = image->fillClockwise;
      item.preserveAspect = image->preserveAspect;
      item.pixelsPerUnitMultiplier = image->pixelsPerUnitMultiplier;
    } else if (auto* text = dynamic_cast<Text*>(c.get())) {
      raycast = text->raycastTarget;
      item.kind = UiDrawKind::Text;
      item.color = text->color;
      TextLayout layout = text->Layout(rect.width, rect.height, ctx.scale, ActiveTextMeasurer());
      item.text = text->text;
      item.font = text->font;
      item.fontSizePx = layout.fontSizePx;
      item.lineHeightPx = layout.lineHeightPx;
      item.alignment = text->alignment;
      item.lines = std::move(layout.lines);
    } else {
      // Only images and texts draw or take hits; other components add nothing to either list.
      continue;
    }
    if (!visible) continue;
    // Added before the alpha test below. Targets follow the drawing order, on which the backwards
    // search in Raycast relies.
    if (raycast && ctx.group.blocksRaycasts) hitTargets_.push_back({object.id(), rect, ctx.clip});
    item.color.w *= ctx.group.alpha;
    if (item.color.w <= 0.f) continue;  // still takes presses, as an invisible blocker does
    item.objectId = object.id();
    item.sortingOrder = ctx.sortingOrder;
    item.rect = rect;
    item.clip = ctx.clip;
    item.canvasScale = ctx.scale;
    if (item.kind == UiDrawKind::Image) item.rotationDegrees = ZDegrees(object);
    drawList_.push_back(std::move(item));
  }

  // Narrowed only after the object's own items are stored, so it affects the children alone.
  // Nested clippers intersect, so an inner one cannot widen the outer.
  if (clippers_.count(object.id())) ctx.clip = ctx.clip.Intersect(rect);
  // Children come after their parent's items and thus lie on top, both when drawn and when hit.
  for (Transform* child : object.transform().children()) VisitObject(child->gameObject(), ctx);
}

UiSystem& InstallUi(World& world) {
  // A repeated call returns the existing system, so Step is not registered a second time.
  if (UiSystem* existing = UiSystem::Find(world)) return *existing;
  GameObject& host = world.CreateObject("UiSystem");
  world.MarkHiddenAndNotSaved(host);
  UiSystem* ui = host.AddComponent<UiSystem>();
  world.AddSystem(
      Phase::PreUpdate,
      [ref = Ref<UiSystem>(ui)] {
        // The callback holds a Ref and tests it on every run, so it does nothing once the
        // component is gone.
        if (UiSystem* s = ref.Get()) s->Step();
      },
      "UI");
  return *ui;
}

}  // namespace bf::ui
