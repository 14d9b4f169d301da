// The scene camera: which one is main, and screen points <-> world rays.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace bf::test {
namespace {

using CameraTest = GraphicsTest;

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  // An enabled camera without the tag is not used as a fallback; the result is null.
  MakeCamera("Untagged", 0);
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& first = MakeCamera("First", 0);
  first.SetTag("MainCamera");
  GameObject& second = MakeCamera("Second", 0);
  second.SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), first.GetComponent<Camera>());
  // Disabling the component and deactivating its object each take a camera out of the choice, and
  // the next tagged one moves up.
  first.GetComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second.GetComponent<Camera>());
  second.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
  struct Case {
    bool orthographic;
    glm::vec4 rect;
  };
  // The third case draws to the right half of the 320x180 screen, so its centre is (0.5 + 0.25) *
  // 320 = 240 across and 90 up.
  const Case cases[] = {{false, {0, 0, 1, 1}}, {true, {0, 0, 1, 1}}, {false, {0.5f, 0, 0.5f, 1}}};
  for (const Case& c : cases) {
    GameObject& o = MakeCamera("Cam", 0, {1, 2, -10});
    Camera& cam = *o.GetComponent<Camera>();
    cam.orthographic = c.orthographic;
    cam.rect = c.rect;
    // The centre of the viewport looks straight ahead.
    const glm::vec2 centre{(c.rect.x + c.rect.z * 0.5f) * 320.f, (c.rect.y + c.rect.w * 0.5f) * 180.f};
    const gfx::Ray ray = cam.ScreenPointToRay(centre);
    EXPECT_NEAR(ray.direction.z, 1.f, 1e-4f);
    EXPECT_NEAR(ray.origin.x, 1.f, 1e-3f);
    const glm::vec3 target{3.f, 0.5f, 4.f};
    // The camera stands at z = -10 and looks along +z, so a target at z = 4 has a depth of 14.
    const glm::vec3 screen = cam.WorldToScreenPoint(target);
    EXPECT_NEAR(screen.z, 14.f, 1e-3f) << "metres in front of the camera";
    const gfx::Ray back = cam.ScreenPointToRay({screen.x, screen.y});
    // t is the distance along the ray to the point nearest the target, which holds because the
    // direction has unit length.
    const float t = glm::dot(target - back.origin, back.direction);
    EXPECT_LT(glm::length(back.origin + back.direction * t - target), 1e-2f) << "ortho " << c.orthographic;
    world->Remove(o);
    Frame();
  }
}

}  // namespace
}  // namespace bf::test
