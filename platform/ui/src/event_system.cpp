/*
 * Queues pointer input and turns it into handler calls. The input methods only append to queue_;
 * Dispatch advances the running swipes, takes the whole queue and plays it in order. Each event is
 * tested against targets_, and the handler is searched from the hit object upwards. Pointers
 * remember component ids, not addresses, and Handler resolves them again before each call, because
 * an earlier callback may have disabled or removed the component.
 */
#include "bf/ui/event_system.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"

#include <algorithm>

namespace bf::ui {

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
  queue_.push_back({Kind::Down, pointerId, position});
}
void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
  queue_.push_back({Kind::Move, pointerId, position});
}
void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
  queue_.push_back({Kind::Up, pointerId, position});
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 notches) {
  queue_.push_back({Kind::Scroll, kMousePointer, position, notches});
}

// Both events enter the queue together, so one Dispatch plays the press and the release.
void EventSystem::TapAt(glm::vec2 position) {
  const int id = NextSyntheticPointer();
  PointerDown(id, position);
  PointerUp(id, position);
}

void EventSystem::Swipe(glm::vec2 from, glm::vec2 to, float seconds) {
  gestures_.push_back({NextSyntheticPointer(), from, to, std::max(seconds, 0.f)});
}

// A one-second swipe stepped by 0.25 s presses on the first step, moves to 0.25, 0.5 and 0.75 of
// the way on the next three, and on the fifth moves to the end and releases.
void EventSystem::StepGestures(float dt) {
  for (Gesture& g : gestures_) {
    if (!g.started) {
      g.started = true;
      PointerDown(g.pointerId, g.from);
      continue;  // the press lands a frame before the first movement, as a finger's does
    }
    g.elapsed += dt;
    // A zero duration jumps to the end in one move instead of dividing by zero.
    const float t = g.seconds > 0.f ? std::min(g.elapsed / g.seconds, 1.f) : 1.f;
    PointerMove(g.pointerId, g.from + (g.to - g.from) * t);
    if (t >= 1.f) {
      PointerUp(g.pointerId, g.to);
      g.released = true;
    }
  }
  std::erase_if(gestures_, [](const Gesture& g) { return g.released; });
}

void EventSystem::Dispatch(float unscaledSeconds) {
  // Runs before the queue is taken, so the swipes' events go out in this same call.
  StepGestures(unscaledSeconds);
  // Handlers may queue more events (a script pressing from a click): those wait for the next frame.
  std::vector<Queued> events;
  events.swap(queue_);
  for (const Queued& q : events) {
    switch (q.kind) {
      case Kind::Down:
        HandleDown(q.pointerId, q.position);
        break;
      case Kind::Move:
        HandleMove(q.pointerId, q.position);
        break;
      case Kind::Up:
        HandleUp(q.pointerId, q.position);
        break;
      case Kind::Scroll:
        HandleScroll(q.position, q.notches);
        break;
    }
  }
}

// Walks the targets from last to first because the layout adds them back to front: the topmost one
// wins. A point must lie in both the rectangle and its clip, so parts scrolled out of a viewport
// take no presses.
GameObject* EventSystem::Raycast(glm::vec2 position) const {
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    if (!it->rect.Contains(position) || !it->clip.Contains(position)) continue;
    GameObject* o = world_->FindObject(it->objectId);
    // An earlier event of this frame may have hidden or removed it since the layout.
    if (o && o->activeInHierarchy() && !o->pendingRemoval()) return o;
  }
  return nullptr;
}

PointerHandler* EventSystem::Handler(uint64_t componentId) const {
  if (!componentId) return nullptr;
  Component* c = world_->FindComponent(componentId);
  if (!c || !c->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(c);
}

// Returns the nearest taker, climbing from the hit object, so a press on a label can reach the
// button that holds it. Press, drag and scroll are searched separately and may end at different
// components; 0 means nobody wants it.
uint64_t EventSystem::FindHandlerFor(GameObject* hit, Wants wants) const {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->isActiveAndEnabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h) continue;
      const bool takes = wants == Wants::Press  ? h->HandlesPress()
                         : wants == Wants::Drag ? h->HandlesDrag()
                                                : h->HandlesScroll();
      if (takes) return c->id();
    }
  }
  return 0;
}

void EventSystem::UpdateHover(Pointer& ptr, const PointerEvent& e, uint64_t newHover) {
  if (newHover == ptr.hover) return;
  // The new hover is stored before the callbacks run, so they see the pointer's state already
  // updated.
  const uint64_t old = std::exchange(ptr.hover, newHover);
  if (PointerHandler* h = Handler(old)) h->OnPointerExit(e);
  if (PointerHandler* h = Handler(newHover)) h->OnPointerEnter(e);
}

void EventSystem::HandleDown(int id, glm::vec2 p) {
  if (pointers_[id].down) HandleUp(id, pointers_[id].lastPosition);  // a lost release
  // Bound only after the HandleUp above, which may erase this pointer's entry.
  Pointer& ptr = pointers_[id];
  GameObject* hit = Raycast(p);
  PointerEvent e{id, p, glm::vec2(0.f), p};
  UpdateHover(ptr, e, FindHandlerFor(hit, Wants::Press));
  ptr.down = true;
  ptr.pressPosition = p;
  ptr.lastPosition = p;
  ptr.press = FindHandlerFor(hit, Wants::Press);
  ptr.drag = FindHandlerFor(hit, Wants::Drag);
  ptr.dragging = false;
  ptr.clickEligible = ptr.press != 0;
  // Called last, once the press state is complete.
  if (PointerHandler* h = Handler(ptr.press)) h->OnPointerDown(e);
}

void EventSystem::HandleMove(int id, glm::vec2 p) {
  Pointer& ptr = pointers_[id];
  PointerEvent e{id, p, p - ptr.lastPosition, ptr.pressPosition};
  if (ptr.down || id == kMousePointer) UpdateHover(ptr, e, FindHandlerFor(Raycast(p), Wants::Press));
  if (ptr.down && ptr.drag) {
    if (PointerHandler* h = Handler(ptr.drag)) {
      if (!ptr.dragging && p != ptr.pressPosition &&
          glm::length(p - ptr.pressPosition) >= h->DragThreshold()) {
        ptr.dragging = true;
        // A drag taken by someone else (a list under a button) means the press was not a click.
        if (ptr.drag != ptr.press) ptr.clickEligible = false;
        // With a threshold of 10, a press at x 100 followed by moves to 106 and 112 gives a first
        // OnDrag delta of 12, not 6.
        e.delta = p - ptr.pressPosition;  // the travel below the threshold is not lost
      }
      if (ptr.dragging) h->OnDrag(e);
    }
  }
  ptr.lastPosition = p;
  // The lookup above creates an entry even for a finger that never pressed; this drops it again.
  if (!ptr.down && id != kMousePointer && !ptr.hover) pointers_.erase(id);
}

void EventSystem::HandleUp(int id, glm::vec2 p) {
  // The count test comes first because indexing would create an entry for an unknown pointer.
  if (!pointers_.count(id) || !pointers_[id].down) return;
  // Plays the last stretch as a move, so a drag reaches the release point and can still cancel the
  // click.
  if (p != pointers_[id].lastPosition) HandleMove(id, p);
  Pointer& ptr = pointers_[id];
  PointerEvent e{id, p, glm::vec2(0.f), ptr.pressPosition};
  const uint64_t released = FindHandlerFor(Raycast(p), Wants::Press);
  const uint64_t press = ptr.press;
  // A click needs the release to land on the component that took the press. The result is worked
  // out before the press state is cleared below, and the callbacks run after that.
  const bool click = ptr.clickEligible && released == press;
  ptr.down = false;
  ptr.press = ptr.drag = 0;
  ptr.dragging = false;
  if (PointerHandler* h = Handler(press)) h->OnPointerUp(e);
  if (click)
    if (PointerHandler* h = Handler(press)) h->OnClick(e);
  // A finger that lifts is gone; the mouse stays where it is.
  if (id != kMousePointer) {
    Pointer& after = pointers_[id];
    UpdateHover(after, e, 0);
    if (!after.down) pointers_.erase(id);
  }
}

void EventSystem::HandleScroll(glm::vec2 p, glm::vec2 notches) {
  PointerEvent e{kMousePointer, p, glm::vec2(0.f), p, notches};
  if (PointerHandler* h = Handler(FindHandlerFor(Raycast(p), Wants::Scroll))) h->OnScroll(e);
}

}  // namespace bf::ui
