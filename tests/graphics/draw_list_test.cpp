// What the scene becomes in the renderer's draw list: cameras, meshes, environment and UI.
#include <gtest/gtest.h>

#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/graphics/light.h"
#include "bf/graphics/mesh_renderer.h"
#include "bf/graphics/particle_system.h"
#include "bf/graphics/quality_settings.h"
#include "bf/graphics/render_settings.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "graphics_fixture.h"

namespace bf::test {
namespace {

using DrawListTest = GraphicsTest;

// The expected order follows from the depths: -1 (0.2), the two at 0 in the order they were made
// (0.3, 0.4), then 2 (0.1).
TEST_F(DrawListTest, CamerasAreOrderedByDepthWithTiesInCreationOrder) {
  // Each camera clears to a colour that names it.
  const std::vector<std::pair<float, float>> depthAndTag = {
      {2.f, 0.1f}, {-1.f, 0.2f}, {0.f, 0.3f}, {0.f, 0.4f}};
  for (auto [depth, tag] : depthAndTag)
    MakeCamera("Cam", depth).GetComponent<Camera>()->backgroundColor = {tag, 0, 0, 1};
  // At depth -5 this camera would sort first, so it would show up at once if disabled cameras were
  // included.
  GameObject& disabled = MakeCamera("Off", -5.f);
  disabled.GetComponent<Camera>()->SetEnabled(false);

  const gfx::DrawList list = Build();
  ASSERT_EQ(list.cameras().size(), 4u);
  const std::vector<float> expected = {0.2f, 0.3f, 0.4f, 0.1f};
  const auto sorted = list.SortedCameras();
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(sorted[i]->clearColour.x, expected[i]) << i;
}

TEST_F(DrawListTest, CameraFieldsReachTheRenderCamera) {
  Camera& cam = *MakeCamera("Cam", 0).GetComponent<Camera>();
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.rect = {0.5f, 0.f, 0.5f, 1.f};
  cam.cullingMask = 1 << 3;
  // The view is copied out, because the list returned by Build is a temporary that is gone after
  // this statement.
  const gfx::CameraView view = Build().cameras().at(0);
  EXPECT_EQ(view.clear, gfx::ClearMode::Colour);
  EXPECT_FLOAT_EQ(view.viewport.x, 0.5f);
  EXPECT_EQ(view.cullingMask, 1u << 3);
}

// The device (null here, same planning as on the GPU) skips draws whose layer misses every mask.
TEST_F(DrawListTest, CullingMaskDecidesWhichRenderersACameraDraws) {
  struct Case {
    int layer;
    int mask;
    bool drawn;
  };
  // A mask of -1 has every bit set, so it includes even layer 31, the highest bit. A mask of 0
  // draws nothing, not even layer 0.
  const Case cases[] = {{0, -1, true}, {8, 1 << 8, true}, {8, 1 << 0, false}, {0, 0, false}, {31, -1, true}};
  Camera& camera = *MakeCamera("Cam", 0).GetComponent<Camera>();
  camera.clearFlags = CameraClearFlags::SolidColor;  // no sky triangle in the counts
  GameObject& box = world->CreateObject("Box");
  box.AddComponent<MeshRenderer>();
  for (const Case& c : cases) {
    camera.cullingMask = c.mask;
    box.SetLayer(c.layer);
    gfx::DrawList list = Build();
    // The box is in the list whatever the mask says. The list only carries the layer as a single
    // bit, and the device does the skipping when it renders.
    ASSERT_EQ(list.meshes().size(), 1u);
    EXPECT_EQ(list.meshes()[0].layers, 1u << c.layer);
    device->Render(list);
    // A box the camera sees is drawn once and once more into the sun's shadow map; one it does not
    // see casts no shadow either.
    EXPECT_EQ(device->stats().triangles, c.drawn ? 24u : 0u) << "layer " << c.layer << " mask " << c.mask;
  }
}

TEST_F(DrawListTest, InactiveOrDisabledRenderersAreSkipped) {
  MakeCamera("Cam", 0);
  GameObject& shown = world->CreateObject("Shown");
  shown.AddComponent<MeshRenderer>()->primitive = PrimitiveShape::Sphere;
  GameObject& parent = world->CreateObject("Parent");
  GameObject& child = world->CreateObject("Child", &parent.transform());
  child.AddComponent<MeshRenderer>();
  // The child's own renderer stays enabled. It is left out because its parent is inactive.
  parent.SetActive(false);
  GameObject& disabled = world->CreateObject("Disabled");
  disabled.AddComponent<MeshRenderer>()->SetEnabled(false);
  shown.transform().SetPosition({1, 2, 3});

  const gfx::DrawList list = Build();
  ASSERT_EQ(list.meshes().size(), 1u);
  // Column 3 of the model matrix is the translation, so this shows both that the position arrived
  // and that the shown object is the one listed.
  EXPECT_EQ(list.meshes()[0].model[3], glm::vec4(1, 2, 3, 1));
  EXPECT_GT(list.meshes()[0].mesh->triangleCount(), 12u) << "the sphere, not the box";
}

TEST_F(DrawListTest, MaterialFollowsTheRenderer) {
  GameObject& o = world->CreateObject("Glass");
  auto* r = o.AddComponent<MeshRenderer>();
  // The alpha of 0.5 is what turns blending on. No separate flag is set on the renderer.
  r->color = {0.2f, 0.4f, 0.6f, 0.5f};
  r->shading = SurfaceShading::Flat;
  r->unlit = true;
  const gfx::Material m = Build().meshes().at(0).material;
  EXPECT_EQ(m.colour, r->color);
  EXPECT_TRUE(m.alphaBlend) << "alpha below 1 blends";
  EXPECT_EQ(m.shading, gfx::Shading::Flat);
  EXPECT_TRUE(m.unlit);
}

TEST_F(DrawListTest, MissingMeshAssetIsReportedOnceAndNotDrawn) {
  // Two objects share the missing mesh and the list is built twice, which gives four chances to
  // report it. One line means the failure is remembered per asset, not per object or build.
  for (int i = 0; i < 2; ++i)
    world->CreateObject("Rock").AddComponent<MeshRenderer>()->mesh = {"meshes/nope.obj"};
  log::Capture capture;
  // Muting keeps the expected error out of the test's output, while the capture still receives the
  // line.
  log::SetMuted(true);
  EXPECT_TRUE(Build().meshes().empty());
  EXPECT_TRUE(Build().meshes().empty());
  log::SetMuted(false);
  int lines = 0;
  for (const LogLine& l : capture.lines()) lines += l.text.find("meshes/nope.obj") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(DrawListTest, MeshAssetsAreNamedWithOrWithoutTheirFolderAndLoadedOnce) {
  // A cache of its own, rooted at the fixtures folder, keeps this test apart from the world's
  // assets.
  ResourceCache cache(*device, BF_GRAPHICS_FIXTURES);
  const gfx::Mesh* bare = cache.MeshAsset("wedge.obj");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->triangleCount(), 2u);
  // Equal pointers show that both spellings lead to one loaded mesh and not to two equal ones.
  EXPECT_EQ(cache.MeshAsset("meshes/wedge.obj"), bare);
}

TEST_F(DrawListTest, EnvironmentComesFromRenderSettingsTheLightAndTheQualityLevel) {
  RenderSettings::SetFog(true);
  RenderSettings::SetFogDensity(0.05f);
  RenderSettings::SetFogColor({0.1f, 0.2f, 0.3f, 1});
  RenderSettings::SetAmbientLight({0.5f, 0.25f, 0.125f, 1});
  RenderSettings::SetAmbientIntensity(0.7f);
  ASSERT_TRUE(RenderSettings::SetSkyMaterial("Night"));
  GameObject& sun = world->CreateObject("Sun");
  // A 90 degree pitch turns the light's direction onto the negative y axis. The rotation's
  // rounding is why the check below allows a small tolerance.
  sun.transform().SetEulerAngles({90, 0, 0});  // pointing straight down
  sun.AddComponent<Light>()->intensity = 0.6f;

  // This is a copy of the settings as they stood at this build. Later changes don't reach it, so
  // each check after a change builds again.
  gfx::Environment env = Build().environment();
  EXPECT_TRUE(env.fog.enabled);
  EXPECT_FLOAT_EQ(env.fog.density, 0.05f);
  EXPECT_EQ(env.fog.colour, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(env.ambientColour, glm::vec3(0.5f, 0.25f, 0.125f));
  EXPECT_FLOAT_EQ(env.ambientIntensity, 0.7f);
  EXPECT_NEAR(env.sun.direction.y, -1.f, 1e-5f);
  EXPECT_FLOAT_EQ(env.sun.intensity, 0.6f);
  EXPECT_LT(env.sky.top.z, 0.2f) << "the night sky is dark";

  EXPECT_TRUE(env.shadows.enabled) << "sun shadows are on unless something turns them off";
  RenderSettings::SetShadows(false);
  EXPECT_FALSE(Build().environment().shadows.enabled);
  // Shadows go back on before the quality level changes, so that the level alone can explain their
  // absence at the end.
  RenderSettings::SetShadows(true);

  // Fog and shadows are still switched on in the render settings at this point. The quality level
  // overrides them in the built environment.
  QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fastest"));
  EXPECT_FALSE(Build().environment().fog.enabled) << "Fastest draws no fog";
  EXPECT_FALSE(Build().environment().shadows.enabled) << "nor shadows";
}

TEST_F(DrawListTest, UnknownSkyMaterialKeepsTheSky) {
  // A known sky is set first. A refused name must leave both the gradient and the material name as
  // they were, with no fallback to a default.
  ASSERT_TRUE(RenderSettings::SetSkyMaterial("Rain"));
  const gfx::SkyGradient before = RenderSettings::skyGradient();
  log::SetMuted(true);
  EXPECT_FALSE(RenderSettings::SetSkyMaterial("Purple"));
  log::SetMuted(false);
  EXPECT_EQ(RenderSettings::skyGradient().top, before.top);
  EXPECT_EQ(RenderSettings::skyMaterial(), "Rain");
}

TEST_F(DrawListTest, UiIsConvertedToOverlayQuadsAtItsLayoutRectangle) {
  GameObject& canvas = world->CreateObject("Canvas");
  canvas.AddComponent<ui::Canvas>();
  auto* scaler = canvas.AddComponent<ui::CanvasScaler>();
  // Constant pixel size keeps one layout unit equal to one pixel, so the sizes below can be
  // compared directly with the vertices.
  scaler->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
  canvas.AddComponent<ui::RectTransform>();
  GameObject& panel = world->CreateObject("Panel", &canvas.transform());
  auto* rt = panel.AddComponent<ui::RectTransform>();
  // Anchor and pivot both sit at the top left corner, where layout y points up. The offset of -20
  // therefore moves the panel 20 down.
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->anchoredPosition = {10, -20};
  rt->sizeDelta = {40, 30};
  panel.AddComponent<ui::Image>()->color = {0, 1, 0, 1};
  MakeCamera("Cam", 0);
  world->CreateObject("Box").AddComponent<MeshRenderer>();
  Frame();

  const gfx::DrawList list = Build();
  EXPECT_EQ(list.meshes().size(), 1u);
  const auto& v = list.overlay().vertices();
  // Four vertices are one quad, the panel's. The canvas adds none, and the box goes to the meshes
  // instead.
  ASSERT_EQ(v.size(), 4u);
  // Starting from reversed extremes lets the first vertex replace both corners.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const auto& vertex : v) {
    lo = glm::min(lo, vertex.position);
    hi = glm::max(hi, vertex.position);
    EXPECT_EQ(vertex.colour, glm::vec4(0, 1, 0, 1));
  }
  // Overlay y runs down from the top: the panel starts at (10, 20), and its size of 40 by 30 puts
  // the far corner at (50, 50).
  EXPECT_EQ(lo, glm::vec2(10, 20));
  EXPECT_EQ(hi, glm::vec2(50, 50));
}

}  // namespace
}  // namespace bf::test

namespace bf::test {
namespace {

// Scene files create the components by name with their fields, and the atmosphere applies on load.
TEST_F(DrawListTest, SceneFileComponentsReachTheDrawList) {
  // The world made by SetUp is dropped by hand so that one over the fixture assets can take its
  // place. The framework calls TearDown again at the end, so it has to bear running twice.
  TearDown();
  world = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_GRAPHICS_FIXTURES));
  ui::InstallUi(*world);
  // The new world needs the UI and graphics installed again, and the graphics pointer has to
  // follow it, since the old one belonged to the world just dropped.
  graphics = &InstallGraphics(*world, *device);
  ASSERT_TRUE(world->assets()->BuildScene(*world, "scenes/Atmosphere.yaml", 0));
  EXPECT_TRUE(world->assets()->errors().empty());
  Frame();

  // The values expected from here on mirror scenes/Atmosphere.yaml, so the scene file and these
  // checks have to change together.
  EXPECT_EQ(RenderSettings::skyMaterial(), "Night");
  const gfx::DrawList list = Build();
  EXPECT_TRUE(list.environment().fog.enabled);
  EXPECT_FLOAT_EQ(list.environment().fog.density, 0.03f);
  EXPECT_EQ(list.environment().ambientColour, glm::vec3(0.2f, 0.2f, 0.4f));
  ASSERT_EQ(list.cameras().size(), 1u);
  // 256 is 1 << 8, so the camera sees layer 8 alone. The mesh carries the same bit and would be
  // drawn by it.
  EXPECT_EQ(list.cameras()[0].cullingMask, 256u);
  EXPECT_FLOAT_EQ(list.cameras()[0].viewport.width, 0.5f);
  ASSERT_EQ(list.meshes().size(), 1u);
  EXPECT_EQ(list.meshes()[0].layers, 256u);
  EXPECT_EQ(list.meshes()[0].material.shading, gfx::Shading::Flat);
  ASSERT_NE(Camera::main(), nullptr);

  ParticleSystem* fire = world->FindObjectOfType<ParticleSystem>();
  ASSERT_NE(fire, nullptr);
  EXPECT_FALSE(fire->isPlaying()) << "playOnAwake: false";
  // Play is called by its name as text, so this also checks that the component answers to that
  // name. A false result stops the test before the particle count.
  ASSERT_TRUE(fire->CallMethod("Play"));
  Frame(40);
  EXPECT_EQ(fire->particleCount(), 16u);
}

}  // namespace
}  // namespace bf::test
