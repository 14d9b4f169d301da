/*
 * Exercises the render device in its null mode, which draws nothing yet answers like a real one.
 * Each test gets a fresh 160 by 90 device from SetUp. Meshes and textures keep their sizes and
 * bounds, unusable input yields empty handles or error texts, and Render fills in statistics for
 * the submitted draw list. Reading back pixels has to fail, since none exist.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "bf/render/draw_list.h"
#include "bf/render/mesh_generators.h"
#include "bf/render/render_device.h"

namespace bf::gfx {
namespace {

class NullDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderDeviceConfig config;
    config.width = 160;
    config.height = 90;
    config.mode = RenderMode::Null;
    auto created = RenderDevice::Create(config);
    // A fatal failure in SetUp keeps the test body from running with a null device.
    ASSERT_TRUE(created.has_value()) << created.error();
    device_ = std::move(created).value();
  }
  // Takes the aspect from the device's current size, so a camera made before a resize keeps the
  // old proportions.
  CameraView Camera() const {
    const CameraMatrixPair m =
        CameraMatrices({0, 0, 0}, glm::quat(1, 0, 0, 0), 60.0f, device_->aspect(), 0.1f, 100.0f);
    CameraView c;
    c.view = m.view;
    c.projection = m.projection;
    return c;
  }
  std::unique_ptr<RenderDevice> device_;
};

TEST_F(NullDeviceTest, HasNoGpuButKeepsResourceMetadata) {
  EXPECT_EQ(device_->mode(), RenderMode::Null);
  EXPECT_FALSE(device_->hasGpu());
  EXPECT_EQ(device_->size(), glm::ivec2(160, 90));
  EXPECT_EQ(device_->nativeWindow(), nullptr);
  const Mesh box = device_->CreateMesh(MakeBox({2, 2, 2}));
  EXPECT_EQ(box.triangleCount(), 12u);
  // A cube of side 2 centred on the origin reaches 1 on each axis.
  EXPECT_EQ(box.bounds().max, glm::vec3(1.0f));
  const Texture tex = device_->CreateTexture(Image(8, 4, {255, 0, 0, 255}));
  EXPECT_EQ(tex.width(), 8);
  EXPECT_EQ(tex.height(), 4);
  device_->Resize({64, 32});
  EXPECT_EQ(device_->size(), glm::ivec2(64, 32));
}

TEST_F(NullDeviceTest, BadResourcesAreRefusedWithoutCrashing) {
  MeshData broken = MakeBox();
  // The box has 24 vertices, so index 1000 points outside them and the mesh is refused with an
  // empty handle.
  broken.indices[4] = 1000;
  EXPECT_TRUE(device_->CreateMesh(broken).empty());
  EXPECT_TRUE(device_->CreateMesh(MeshData{}).empty());
  const auto missing = device_->LoadTexture("/no/such/texture.png");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().find("/no/such/texture.png"), std::string::npos);
  DrawList list;
  // The draw list drops an empty mesh on submission, so a failed load needs no check by the
  // caller.
  list.AddMesh(device_->CreateMesh(MeshData{}), Material{}, glm::mat4(1.0f));
  EXPECT_TRUE(list.meshes().empty());
}

TEST_F(NullDeviceTest, StatsCountWhatAGpuWouldDraw) {
  const Mesh box = device_->CreateMesh(MakeBox());
  DrawList list;
  list.AddCamera(Camera());
  list.AddMesh(box, Material{}, glm::translate(glm::mat4(1.0f), {0, 0, 5}));
  list.AddMesh(box, Material{}, glm::translate(glm::mat4(1.0f), {0, 0, -5}));          // behind: culled
  list.AddMesh(box, Material{}, glm::translate(glm::mat4(1.0f), {0, 0, 6}), 1u << 3);  // masked out below
  list.AddParticle({{0, 0, 4}, 0.5f});
  list.AddParticle({{0.5f, 0, 4}, 0.5f});
  CameraView masked = Camera();
  masked.cullingMask = 1u;
  // Clearing depth alone keeps the first camera's picture, so the first camera is still drawn and
  // both count.
  masked.clear = ClearMode::DepthOnly;
  masked.depth = 1;
  list.AddCamera(masked);
  list.overlay().DrawRect({0, 0, 10, 10}, glm::vec4(1));
  device_->Render(list);
  const FrameStats& s = device_->stats();
  EXPECT_EQ(s.cameras, 2u);
  // First camera: sky + 2 boxes + 1 particle run; second: 1 box + 1 particle run; overlay: 1.
  EXPECT_EQ(s.drawCalls, 4u + 2u + 1u);
  // First camera: 1 for the sky, 24 for two boxes, 4 for two particle quads. The second has no
  // sky, and its mask leaves out the box on bit 3: 12 + 4. The overlay rectangle adds 2, for 47 in
  // total. Both cameras count the particles.
  EXPECT_EQ(s.triangles, (1u + 24u + 4u) + (12u + 4u) + 2u);
}

TEST_F(NullDeviceTest, ScreenshotAndReadPixelsFailWithAReason) {
  DrawList list;
  // A frame has been rendered before the screenshot is tried, so the failure comes from the mode
  // and not from a missing frame.
  device_->Render(list);
  const Expected<void> shot = device_->Screenshot(::testing::TempDir() + "/null.png");
  ASSERT_FALSE(shot.has_value());
  EXPECT_NE(shot.error().find("null"), std::string::npos);
  EXPECT_FALSE(device_->ReadPixels().has_value());
}

}  // namespace
}  // namespace bf::gfx
