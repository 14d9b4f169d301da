#pragma once
// Pointer input for the UI: backends (the window, scripts, tests) queue press, move and release
// events; once a frame the UiSystem dispatches them against the rectangles of that frame's layout.
// A press goes to the topmost hit graphic's nearest press handler, drags to its nearest drag handler,
// and a click is a press and release on the same handler with no foreign drag in between.
#include "bf/ui/pointer_handler.h"
#include "bf/ui/rect.h"

#include <cstdint>
#include <map>
#include <vector>

namespace bf {
class GameObject;
class World;
}  // namespace bf

namespace bf::ui {

// A graphic that takes presses, in draw order.
struct HitTarget {
  uint64_t objectId = 0;
  UiRect rect;
  UiRect clip;
};

class EventSystem {
 public:
  explicit EventSystem(World& world) : world_(&world) {}

  // ---- backends: positions in pixels, top-left origin ------------------------------------------
  void PointerDown(int pointerId, glm::vec2 position);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position);
  // The mouse wheel turned by `notches` (y positive away from the user) with the pointer at `position`.
  void Scroll(glm::vec2 position, glm::vec2 notches);
  // A press and release at `position` in the next dispatch, on a pointer of its own.
  void TapAt(glm::vec2 position);
  // A press at `from`, moves spread over `seconds` of unscaled time, and a release at `to`.
  void Swipe(glm::vec2 from, glm::vec2 to, float seconds);
  // True while queued events or unfinished swipes remain.
  bool busy() const { return !queue_.empty() || !gestures_.empty(); }

  // ---- the UiSystem -----------------------------------------------------------------------------
  // The graphics that take presses, in draw order (the last one is on top).
  void SetHitTargets(std::vector<HitTarget> targets) { targets_ = std::move(targets); }
  // Advances swipes by `unscaledSeconds`, then delivers every queued event in order.
  void Dispatch(float unscaledSeconds);
  // The topmost active object whose graphic takes a press at `position`, or nullptr.
  GameObject* Raycast(glm::vec2 position) const;

 private:
  enum class Kind { Down, Move, Up, Scroll };
  struct Queued {
    Kind kind;
    int pointerId;
    glm::vec2 position;
    glm::vec2 notches{0.f};
  };
  struct Gesture {
    int pointerId;
    glm::vec2 from, to;
    float seconds;
    float elapsed = 0.f;
    bool started = false;
    bool released = false;
  };
  struct Pointer {
    bool down = false;
    uint64_t press = 0;  // component ids, looked up on each use
    uint64_t drag = 0;
    uint64_t hover = 0;
    glm::vec2 pressPosition{0.f};
    glm::vec2 lastPosition{0.f};
    bool dragging = false;
    bool clickEligible = false;
  };
  void StepGestures(float unscaledSeconds);
  void HandleDown(int id, glm::vec2 p);
  void HandleMove(int id, glm::vec2 p);
  void HandleUp(int id, glm::vec2 p);
  void HandleScroll(glm::vec2 p, glm::vec2 notches);
  void UpdateHover(Pointer& ptr, const PointerEvent& e, uint64_t newHover);
  PointerHandler* Handler(uint64_t componentId) const;
  enum class Wants { Press, Drag, Scroll };
  uint64_t FindHandlerFor(GameObject* hit, Wants wants) const;
  int NextSyntheticPointer() { return nextSynthetic_++; }

  World* world_;
  std::vector<HitTarget> targets_;
  std::vector<Queued> queue_;
  std::vector<Gesture> gestures_;
  std::map<int, Pointer> pointers_;
  int nextSynthetic_ = 1000;
};

}  // namespace bf::ui
