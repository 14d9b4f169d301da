// Sun shadows: where the map lies (headless maths) and what it does to pixels (offscreen, both APIs),
// and the multisampled frame.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bf/render/draw_list.h"
#include "bf/render/mesh_generators.h"
#include "bf/render/render_device.h"
#include "frame_plan.h"
#include "shadow_plan.h"

namespace bf::gfx {
namespace {

// Texel coordinates of a world point in the shadow map.
glm::vec2 Texel(const glm::mat4& m, glm::vec3 world, int resolution) {
  const glm::vec4 c = m * glm::vec4(world, 1.0f);
  return (glm::vec2(c) / c.w * 0.5f + 0.5f) * float(resolution);
}

TEST(ShadowMatrix, MovesInWholeTexelsSoEdgesStayStillWhileTheViewMoves) {
  const glm::vec3 sun(0.4f, -1.0f, 0.3f);
  const int resolution = 1024;
  const float distance = 20.0f;
  const glm::vec3 point(3.3f, 0.7f, -5.1f);
  const glm::vec2 first =
      Texel(detail::ShadowMatrix(sun, {0, 0, 0}, distance, resolution), point, resolution);
  for (const glm::vec3 focus :
       {glm::vec3(0.013f, 0, 0), glm::vec3(1.37f, 0.2f, -0.61f), glm::vec3(-7.9f, 0, 12.05f)}) {
    const glm::mat4 m = detail::ShadowMatrix(sun, focus, distance, resolution);
    const glm::vec2 t = Texel(m, point, resolution);
    // The same world point falls on the same spot inside a texel, whatever the focus.
    for (int i = 0; i < 2; ++i) {
      const float shift = t[i] - first[i];
      EXPECT_NEAR(shift, std::round(shift), 2e-3f) << "axis " << i << " focus " << focus.x << "," << focus.z;
    }
    // And the focus itself lies inside the map, near its middle.
    const glm::vec2 f = Texel(m, focus, resolution) / float(resolution);
    EXPECT_NEAR(f.x, 0.5f, 0.01f);
    EXPECT_NEAR(f.y, 0.5f, 0.01f);
  }
}

TEST(ShadowPlan, CastersInsideTheSquareThatAskToCastAndNothingWhenOff) {
  RenderDeviceConfig config;
  config.mode = RenderMode::Null;
  auto device = RenderDevice::Create(config).value();
  const Mesh box = device->CreateMesh(MakeBox());
  DrawList list;
  CameraView camera;
  const CameraMatrixPair m =
      CameraMatrices({0, 5, -10}, glm::quat(glm::radians(glm::vec3(20, 0, 0))), 60, 1.6f, 0.1f, 300);
  camera.view = m.view;
  camera.projection = m.projection;
  list.AddCamera(camera);
  Material glass;
  glass.alphaBlend = true;
  Material noCast;
  noCast.castShadows = false;
  list.AddMesh(box, Material{}, glm::translate(glm::mat4(1), {0, 0.5f, 0}));
  list.AddMesh(box, Material{}, glm::translate(glm::mat4(1), {200, 0.5f, 0}));  // far outside the square
  list.AddMesh(box, glass, glm::translate(glm::mat4(1), {1, 0.5f, 0}));
  list.AddMesh(box, noCast, glm::translate(glm::mat4(1), {-1, 0.5f, 0}));
  const auto cameras = detail::PlanFrame(list, {160, 90});
  EXPECT_FALSE(detail::PlanShadows(list, cameras).enabled);
  list.environment().shadows.enabled = true;
  const detail::ShadowPlan plan = detail::PlanShadows(list, cameras);
  ASSERT_TRUE(plan.enabled);
  ASSERT_EQ(plan.casters.size(), 2u) << "the near box and the see-through one";
  EXPECT_EQ(plan.casters[0], &list.meshes()[0]);
  EXPECT_EQ(plan.casters[1], &list.meshes()[2]);
  device->Render(list);
  EXPECT_EQ(device->stats().shadowCasters, 2u);
}

class ShadowPixelTest : public ::testing::Test {
 protected:
  static std::unique_ptr<RenderDevice> Make(bool gles) {
    RenderDeviceConfig config;
    config.width = 96;
    config.height = 96;
    config.mode = RenderMode::Offscreen;
    config.preferGles = gles;
    auto created = RenderDevice::Create(config);
    return created.has_value() ? std::move(created).value() : nullptr;
  }

  // A grey floor seen from straight above, a flat box floating 3 m over it west of the middle, the
  // sun slanting down eastwards at 45 degrees: the shadow falls 3 m east of the box, mid-picture.
  static Image Render(RenderDevice& device, bool shadows, float strength = 1.0f) {
    const Mesh floor = device.CreateMesh(MakePlane(glm::vec2(10.0f), 1));
    const Mesh box = device.CreateMesh(MakeBox());
    DrawList list;
    Environment& env = list.environment();
    env.sun = {{1, -1, 0}, glm::vec3(1), 0.8f};
    env.ambientColour = glm::vec3(1);
    env.ambientIntensity = 0.2f;
    env.shadows.enabled = shadows;
    env.shadows.strength = strength;
    env.shadows.resolution = 256;
    env.shadows.distance = 8.0f;
    env.shadows.followCamera = false;
    const CameraMatrixPair m =
        CameraMatrices({0, 10, 0}, glm::quat(glm::radians(glm::vec3(90, 0, 0))), 60, 1.0f, 0.1f, 50);
    CameraView camera;
    camera.view = m.view;
    camera.projection = m.projection;
    camera.clear = ClearMode::Colour;
    list.AddCamera(camera);
    Material grey;
    grey.colour = {0.5f, 0.5f, 0.5f, 1};
    list.AddMesh(floor, grey, glm::mat4(1));
    Material red;
    red.colour = {1, 0, 0, 1};
    list.AddMesh(box, red,
                 glm::scale(glm::translate(glm::mat4(1), {-2.5f, 3, 0}), glm::vec3(1.5f, 0.2f, 1.5f)));
    device.Render(list);
    return device.ReadPixels().value();
  }
};

TEST_F(ShadowPixelTest, AFloatingBoxShadowsTheFloorBesideItByTheStrengthAsked) {
  for (const bool gles : {false, true}) {
    SCOPED_TRACE(gles ? "GLES 3.0" : "desktop GL");
    auto device = Make(gles);
    if (!device) GTEST_SKIP() << "no offscreen GL context";
    const Image off = Render(*device, false), on = Render(*device, true), half = Render(*device, true, 0.5f);
    // The floor at 0.5 m east (x 52) is in the shadow; 3.3 m east (x 75) is in the sun.
    const glm::ivec2 shade(52, 48), sun(75, 48);
    // The grey floor and the light meet in linear light (a 2.2 power curve each way).
    const auto shown = [](float light) {
      return int(std::lround(0.5f * std::pow(light, 1.0f / 2.2f) * 255));
    };
    const int lit = shown(0.2f + 0.8f * std::sqrt(0.5f));
    const int dark = shown(0.2f);
    const int between = shown(0.2f + 0.4f * std::sqrt(0.5f));
    EXPECT_NEAR(int(off.At(shade.x, shade.y)[0]), lit, 3) << "no shadow when off";
    EXPECT_NEAR(int(on.At(sun.x, sun.y)[0]), lit, 3) << "sunlit floor unchanged";
    EXPECT_NEAR(int(on.At(shade.x, shade.y)[0]), dark, 4) << "full shadow leaves the ambient light";
    EXPECT_NEAR(int(half.At(shade.x, shade.y)[0]), between, 4) << "half strength takes half the sun";
    // The box's own top faces the sun and stays lit (no self-shadowing acne).
    EXPECT_GT(int(on.At(18, 48)[0]), 150);
  }
}

TEST_F(ShadowPixelTest, MultisamplingSoftensEdgesAndKeepsFlatColours) {
  auto device = Make(false);
  if (!device) GTEST_SKIP() << "no offscreen GL context";
  const Image plain = Render(*device, false);
  device->SetMultisampling(4);
  ASSERT_GT(device->multisampling(), 1);
  const Image smooth = Render(*device, false);
  // Inside surfaces the colour is the same; along the box's edges, which fall between pixel
  // centres, pixels take blends of box red and floor grey that the aliased frame does not have.
  EXPECT_NEAR(int(plain.At(75, 48)[0]), int(smooth.At(75, 48)[0]), 2);
  const auto blends = [](const Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const glm::u8vec4 p = image.At(x, y);
        n += p[1] > 8 && p[1] < 90 && p[0] > p[1] + 20;  // neither floor grey (g 98) nor box red (g 0)
      }
    }
    return n;
  };
  EXPECT_GT(blends(smooth), blends(plain));
  device->SetMultisampling(0);
  EXPECT_EQ(device->multisampling(), 0);
}

}  // namespace
}  // namespace bf::gfx
