#pragma once
// The per-world UI service: once a frame (PreUpdate) it lays out every visible canvas, dispatches
// the queued pointer events, steps the widgets and builds the draw list for the renderer.
// It lives as a component on a hidden object that survives scene loads; find it with Find(world).
#include "bf/core/component.h"
#include "bf/ui/draw_item.h"
#include "bf/ui/event_system.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bf::ui {

class UiSystem : public Component {
 public:
  // The world's UI service, or nullptr when InstallUi has not run.
  static UiSystem* Find(const World& world);

  EventSystem& events();
  // Layout, pointer dispatch, widget step and draw list; what the PreUpdate system runs.
  void Step();
  // Computes every RectTransform's screen rectangle, the hit targets and the draw list now.
  void Layout();
  // Lays out again and returns the fresh draw list (for the renderer, after the frame's updates).
  const std::vector<UiDrawItem>& BuildDrawList();
  // The draw list of the last layout, back to front.
  const std::vector<UiDrawItem>& drawList() const { return drawList_; }
  // Screen rectangle of a laid-out object (with or without a RectTransform), or nothing when it was
  // not under a visible canvas at the last layout.
  std::optional<UiRect> ScreenRectOf(const GameObject& object) const;
  // The part of it inside its clip (masks and the screen), same conditions.
  std::optional<UiRect> VisibleRectOf(const GameObject& object) const;

 private:
  struct Context;
  void VisitObject(GameObject& object, const Context& parent);
  void ClampScrollRects();
  std::unique_ptr<EventSystem> events_;
  std::vector<UiDrawItem> drawList_;
  std::vector<HitTarget> hitTargets_;
  struct Placed {
    UiRect rect;
    UiRect clip;
  };
  std::unordered_map<uint64_t, Placed> rects_;
  std::unordered_set<uint64_t> clippers_;  // objects that clip their children (ScrollRect viewports)
  std::vector<uint64_t> laidOutTransforms_;
};

// Creates the world's UiSystem (once) and registers its PreUpdate step. Returns it.
UiSystem& InstallUi(World& world);

}  // namespace bf::ui
