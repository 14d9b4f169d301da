#pragma once
// The interface through which the EventSystem hands pointer events to components. A component
// implements it next to bf::Component; the press goes to the nearest handler (on the hit object or
// an ancestor) that takes presses, drags to the nearest that takes drags.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace bf::ui {

// The mouse is pointer -1; touches are 0, 1, ...; synthetic presses from scripts use 1000 and up.
inline constexpr int kMousePointer = -1;

struct PointerEvent {
  int pointerId = kMousePointer;
  glm::vec2 position{0.f};       // pixels, top-left origin
  glm::vec2 delta{0.f};          // pixels moved since the previous event of this pointer
  glm::vec2 pressPosition{0.f};  // where the press started
  glm::vec2 scrollDelta{0.f};    // wheel notches (y positive away from the user), OnScroll only
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  // Press and release on this handler, without a drag taken by someone else in between.
  virtual void OnClick(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}

  // Takes presses (down, up, enter, exit, click).
  virtual bool HandlesPress() const { return true; }
  // Takes drags; a drag that starts cancels the click of the press.
  virtual bool HandlesDrag() const { return false; }
  // Takes mouse-wheel scrolls over it.
  virtual bool HandlesScroll() const { return false; }
  // Pixels the pointer must travel from the press before drags begin.
  virtual float DragThreshold() const { return 10.f; }
};

// A component on a button's object that gives the button extra names for script lookup
// (FindButtonsAnsweringTo), e.g. a game component with a `buttonName` field.
class ButtonNameProvider {
 public:
  virtual ~ButtonNameProvider() = default;
  virtual std::vector<std::string> ButtonNames() const = 0;
};

}  // namespace bf::ui
