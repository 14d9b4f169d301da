/*
 * Checks the camera maths on plain numbers, with no render device. View and projection matrices
 * built from a position, a rotation and lens settings go into WorldToScreenPoint, and
 * ScreenPointToRay has to undo that mapping for both projections and for partial viewports. The
 * camera tests share one 160 by 90 screen, so its centre is (80, 45). The last test covers a
 * separate matter, the order in which DrawList returns its cameras.
 */
#include "bf/render/camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bf/render/draw_list.h"

namespace bf::gfx {
namespace {

constexpr glm::ivec2 kScreen{160, 90};

TEST(CameraTest, LooksDownPlusZWithPlusXRightAndPlusYUp) {
  const CameraMatrixPair m =
      CameraMatrices({0, 0, 0}, glm::quat(1, 0, 0, 0), 60.0f, 16.0f / 9.0f, 0.1f, 100.0f);
  const ViewportRect full;
  // A point straight ahead lands on the screen centre, and the returned z is its distance along
  // the view direction, here 5.
  const glm::vec3 ahead = WorldToScreenPoint({0, 0, 5}, kScreen, full, m.view, m.projection);
  EXPECT_NEAR(ahead.x, 80.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 45.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
  EXPECT_GT(WorldToScreenPoint({1, 0, 5}, kScreen, full, m.view, m.projection).x, 80.0f);
  // Screen points have a bottom-left origin, so up in the world is up in y.
  EXPECT_GT(WorldToScreenPoint({0, 1, 5}, kScreen, full, m.view, m.projection).y, 45.0f);
  // A negative z marks a point behind the camera; x and y alone would not reveal that.
  EXPECT_LT(WorldToScreenPoint({0, 0, -5}, kScreen, full, m.view, m.projection).z, 0.0f);
}

TEST(CameraTest, YawOfNinetyDegreesLooksDownPlusX) {
  // Turning +Z by 90 degrees about Y gives +X. The central ray is then level, so its origin keeps
  // the camera's height of 2 wherever along the ray it starts.
  const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  const CameraMatrixPair m = CameraMatrices({1, 2, 3}, yaw, 60.0f, 1.0f, 0.1f, 100.0f);
  const Ray ray = ScreenPointToRay({80, 45}, kScreen, {}, m.view, m.projection);
  EXPECT_NEAR(ray.direction.x, 1.0f, 1e-4f);
  EXPECT_NEAR(ray.origin.y, 2.0f, 1e-3f);
}

TEST(CameraTest, ScreenPointToRayInvertsWorldToScreenPoint) {
  struct Case {
    const char* name;
    bool orthographic;
    ViewportRect viewport;
    glm::vec2 pixel;
  };
  const Case cases[] = {
      {"perspective centre", false, {}, {80, 45}},
      {"perspective corner", false, {}, {3, 85}},
      {"perspective right half", false, {0.5f, 0.0f, 0.5f, 1.0f}, {150, 10}},
      {"orthographic", true, {}, {20, 70}},
      {"orthographic inset", true, {0.25f, 0.25f, 0.5f, 0.5f}, {60, 40}},
  };
  const glm::vec3 position(2, 3, -4);
  const glm::quat rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The aspect comes from the viewport's own pixels: the right half is 80 by 90, about 0.89,
    // while the half-size inset is 80 by 45 and keeps 16:9.
    const float aspect = ViewportAspect(c.viewport, kScreen);
    const CameraMatrixPair m = c.orthographic
                                   ? OrthographicCameraMatrices(position, rotation, 5.0f, aspect, 0.1f, 50.0f)
                                   : CameraMatrices(position, rotation, 60.0f, aspect, 0.1f, 50.0f);
    const Ray ray = ScreenPointToRay(c.pixel, kScreen, c.viewport, m.view, m.projection);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Points at two distances must return to the same pixel, which checks the ray's direction as
    // well as its origin.
    for (float distance : {1.0f, 7.5f}) {
      const glm::vec3 back = WorldToScreenPoint(ray.origin + ray.direction * distance, kScreen, c.viewport,
                                                m.view, m.projection);
      EXPECT_NEAR(back.x, c.pixel.x, 1e-2f);
      EXPECT_NEAR(back.y, c.pixel.y, 1e-2f);
    }
  }
}

TEST(DrawListTest, CamerasRenderInAscendingDepthKeepingSubmissionOrderOnTies) {
  DrawList list;
  CameraView a, b, c, d;
  a.depth = 5, b.depth = -1, c.depth = 5, d.depth = 0;
  for (const CameraView* cam : {&a, &b, &c, &d}) list.AddCamera(*cam);
  // Depths 5, -1, 5, 0 sort to indices 1, 3, 0, 2; the two fives stay in the order they were
  // added. The results are compared by address with the list's own elements, not with the local
  // variables.
  const auto sorted = list.SortedCameras();
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted[0], &list.cameras()[1]);
  EXPECT_EQ(sorted[1], &list.cameras()[3]);
  EXPECT_EQ(sorted[2], &list.cameras()[0]);
  EXPECT_EQ(sorted[3], &list.cameras()[2]);
}

}  // namespace
}  // namespace bf::gfx
