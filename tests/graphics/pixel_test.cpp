// A small scene and a UI button drawn on a real GL context (SDL's offscreen driver), checked by
// pixel colour where the camera and the UI layout put them. Tiny frames: CI may have two cores.
#include <gtest/gtest.h>

#include "bf/graphics/mesh_renderer.h"
#include "bf/graphics/quality_settings.h"
#include "bf/graphics/render_settings.h"
#include "bf/ui/button.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/text.h"
#include "graphics_fixture.h"

namespace bf::test {
namespace {

constexpr glm::ivec2 kSize{160, 90};

class PixelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { device_ = MakeDevice(gfx::RenderMode::Offscreen, kSize); }
  static void TearDownTestSuite() { device_.reset(); }
  void SetUp() override {
    if (!device_) GTEST_SKIP() << "no offscreen GL context on this machine";
    RegisterGraphicsComponents();
    ui::RegisterUiComponents();
    ResetEngineStatics();
    Application::SetScreenSize(kSize.x, kSize.y);
    world_ = std::make_unique<World>();
    ui::InstallUi(*world_);
    InstallGraphics(*world_, *device_);
  }
  void TearDown() override {
    world_.reset();
    ui::SetTextMeasurer(nullptr);
  }
  // Runs a frame (which renders) and reads it back.
  gfx::Image Draw() {
    world_->Frame(1.f / 60);
    auto pixels = device_->ReadPixels();
    EXPECT_TRUE(pixels.has_value()) << pixels.error();
    return pixels.has_value() ? std::move(pixels).value() : gfx::Image();
  }
  static bool Near(glm::u8vec4 got, glm::u8vec4 want, int tolerance = 8) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(int(got[i]) - int(want[i])) > tolerance) return false;
    return true;
  }
  GameObject& MakeCamera(glm::vec4 background) {
    GameObject& o = world_->CreateObject("Camera");
    o.transform().SetPosition({0, 0, -5});
    auto* cam = o.AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    return o;
  }
  GameObject& MakeBox(glm::vec3 position, glm::vec4 colour, int layer = 0) {
    GameObject& o = world_->CreateObject("Box");
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    auto* r = o.AddComponent<MeshRenderer>();
    r->color = colour;
    r->unlit = true;
    return o;
  }

  static inline std::unique_ptr<gfx::RenderDevice> device_;
  std::unique_ptr<World> world_;
};

TEST_F(PixelTest, SceneThenUiButtonWithItsLabelOnTop) {
  MakeCamera({0, 0, 1, 1});
  MakeBox({0, 0, 0}, {1, 0, 0, 1});
  GameObject& canvas = world_->CreateObject("Canvas");
  canvas.AddComponent<ui::Canvas>();
  canvas.AddComponent<ui::CanvasScaler>()->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
  canvas.AddComponent<ui::RectTransform>();
  GameObject& button = world_->CreateObject("btn_Play", &canvas.transform());
  auto* rt = button.AddComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->anchoredPosition = {8, -8};  // pixels 8..56 x 8..32, top-left origin
  rt->sizeDelta = {48, 24};
  button.AddComponent<ui::Image>()->color = {0, 1, 0, 1};
  button.AddComponent<ui::Button>();
  GameObject& label = world_->CreateObject("Label", &button.transform());
  auto* lrt = label.AddComponent<ui::RectTransform>();
  lrt->anchorMin = {0, 0};
  lrt->anchorMax = {1, 1};
  lrt->sizeDelta = {0, 0};
  auto* text = label.AddComponent<ui::Text>();
  text->text = "Play";
  text->fontSize = 16;
  text->color = {1, 1, 1, 1};
  text->alignment = ui::TextAnchor::MiddleCenter;
  // A second box covering the button's place in the world: the UI must still win.
  MakeBox({-2.6f, 1.2f, 0}, {1, 1, 0, 1});

  const gfx::Image frame = Draw();
  ASSERT_EQ(frame.width, kSize.x);
  EXPECT_TRUE(Near(frame.At(80, 45), {255, 0, 0, 255})) << "the box in the middle";
  EXPECT_TRUE(Near(frame.At(150, 80), {0, 0, 255, 255})) << "the camera's background";
  EXPECT_TRUE(Near(frame.At(10, 10), {0, 255, 0, 255})) << "the button's corner, over the yellow box";
  EXPECT_TRUE(Near(frame.At(54, 30), {0, 255, 0, 255}));
  EXPECT_FALSE(Near(frame.At(58, 34), {0, 255, 0, 255}, 40)) << "just outside the button";
  int labelPixels = 0;
  for (int y = 8; y < 32; ++y)
    for (int x = 8; x < 56; ++x) labelPixels += Near(frame.At(x, y), {255, 255, 255, 255}, 60);
  EXPECT_GT(labelPixels, 20) << "the label's glyphs";
  EXPECT_LT(labelPixels, 48 * 24 / 2);
}

TEST_F(PixelTest, CamerasDrawInDepthOrderWithTheirCullingMasks) {
  // Left half: layer 0 only; right half, drawn later over a full-screen camera: layer 5 only.
  Camera& back = *MakeCamera({0, 0, 0, 1}).GetComponent<Camera>();
  back.depth = 0;
  back.cullingMask = 1 << 0;
  Camera& front = *MakeCamera({0, 0, 1, 1}).GetComponent<Camera>();
  front.depth = 1;
  front.rect = {0.5f, 0, 0.5f, 1};
  front.cullingMask = 1 << 5;
  GameObject& red = MakeBox({0, 0, 0}, {1, 0, 0, 1}, 0);
  red.transform().SetLocalScale({20, 20, 1});
  GameObject& green = MakeBox({0, 0, 1}, {0, 1, 0, 1}, 5);
  green.transform().SetLocalScale({20, 20, 1});
  const gfx::Image frame = Draw();
  EXPECT_TRUE(Near(frame.At(20, 45), {255, 0, 0, 255})) << "left: the back camera sees layer 0";
  EXPECT_TRUE(Near(frame.At(140, 45), {0, 255, 0, 255})) << "right: the front camera sees only layer 5";
}

TEST_F(PixelTest, FogFromRenderSettingsTintsDistantSurfaces) {
  MakeCamera({0, 0, 0, 1});
  GameObject& box = MakeBox({0, 0, 40}, {1, 0, 0, 1});
  box.GetComponent<MeshRenderer>()->unlit = true;
  box.transform().SetLocalScale({60, 60, 1});
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor({1, 1, 1, 1});
  RenderSettings::SetFogDensity(0.05f);  // exp(-(0.05 * 45)^2) ~ 0.6% of the surface left
  EXPECT_TRUE(Near(Draw().At(80, 45), {255, 255, 255, 255}, 12));
  QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fastest"));
  EXPECT_TRUE(Near(Draw().At(80, 45), {255, 0, 0, 255})) << "Fastest has no fog";
}

// The quality level decides multisampling frame by frame: none at the low levels, as many samples as
// the level asks (or the driver allows) at the high ones, and back off when the player lowers it.
TEST_F(PixelTest, MultisamplingFollowsTheQualityLevel) {
  MakeCamera({0, 0, 0, 1});
  struct Case {
    const char* level;
    bool multisampled;
  };
  for (const Case c :
       {Case{"Fantastic", true}, Case{"Fastest", false}, Case{"Beautiful", true}, Case{"Good", false}}) {
    SCOPED_TRACE(c.level);
    QualitySettings::SetQualityLevel(QualitySettings::IndexOf(c.level));
    ASSERT_EQ(QualitySettings::current().name, c.level);
    Draw();
    if (c.multisampled) {
      EXPECT_GT(device_->multisampling(), 1);
      EXPECT_LE(device_->multisampling(), QualitySettings::current().antiAliasing);
    } else {
      EXPECT_LE(device_->multisampling(), 1);
    }
  }
}

}  // namespace
}  // namespace bf::test
