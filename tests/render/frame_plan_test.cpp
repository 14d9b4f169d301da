// Which cameras a frame draws: one whose whole picture a later camera clears away is left out.
#include <gtest/gtest.h>

#include "bf/render/draw_list.h"
#include "frame_plan.h"

namespace bf::gfx {
namespace {

// Leaving out the viewport gives a camera that covers the full target.
CameraView Camera(int depth, ClearMode clear, ViewportRect viewport = {}) {
  CameraView c;
  c.depth = depth;
  c.clear = clear;
  c.viewport = viewport;
  return c;
}

// Lists the surviving cameras in drawing order. Depth doubles as the camera's identity here, so
// the cameras within one case need distinct depths.
std::vector<int> DrawnDepths(const DrawList& list) {
  std::vector<int> depths;
  for (const auto& plan : detail::PlanFrame(list, {200, 100})) depths.push_back(plan.camera->depth);
  return depths;
}

TEST(FramePlan, ACameraUnderAFullScreenClearIsNotDrawnAndOverlaysAndInsetsAre) {
  struct Case {
    const char* what;
    std::vector<CameraView> cameras;
    std::vector<int> drawn;
  };
  // Spans 0.7 to 1.0 on both axes, so a clear inside it leaves the rest of the view below visible.
  const ViewportRect inset{0.7f, 0.7f, 0.3f, 0.3f};
  // In the last case depths 2, 1, 3 sort to 1, 2, 3. The full sky clear at 2 hides 1, and the
  // depth-only camera at 3 keeps the colour of 2, which leaves {2, 3}.
  const std::vector<Case> cases = {
      {"an idle scene camera under the player's view",
       {Camera(-1, ClearMode::Sky), Camera(0, ClearMode::Sky)},
       {0}},
      {"a colour clear hides too", {Camera(0, ClearMode::Sky), Camera(1, ClearMode::Colour)}, {1}},
      {"an overlay that keeps the colour",
       {Camera(0, ClearMode::Sky), Camera(1, ClearMode::DepthOnly)},
       {0, 1}},
      {"a picture-in-picture over the view",
       {Camera(0, ClearMode::Sky), Camera(1, ClearMode::Sky, inset)},
       {0, 1}},
      {"an inset a later full view clears",
       {Camera(0, ClearMode::Sky, inset), Camera(1, ClearMode::Sky)},
       {1}},
      {"the order is the depth, not the submission",
       {Camera(2, ClearMode::Sky), Camera(1, ClearMode::Sky), Camera(3, ClearMode::DepthOnly)},
       {2, 3}},
  };
  for (const Case& c : cases) {
    DrawList list;
    // Cameras go in as listed, unsorted, so the ordering has to come from the plan.
    for (const CameraView& camera : c.cameras) list.AddCamera(camera);
    EXPECT_EQ(DrawnDepths(list), c.drawn) << c.what;
  }
}

}  // namespace
}  // namespace bf::gfx
