// Frame cost of the main menu at 1400x800: the whole engine frame rendered offscreen (Mesa
// llvmpipe), with and without waiting for the pixels, and the CPU-side draw-list build alone; and the
// menu frame against a bare frame (clear and present, nothing drawn) on the same device, the least any
// frame of that size costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/scene_manager.h"
#include "bf/core/world.h"
#include "bf/graphics/graphics_system.h"
#include "bf/graphics/register.h"
#include "bf/input/input.h"
#include "bf/render/render_device.h"
#include "bf/ui/register.h"
#include "bf/ui/ui_system.h"
#include "register.h"

namespace {

// The main menu loaded in a world drawing on a device of `mode`.
struct MenuScene {
  std::unique_ptr<bf::gfx::RenderDevice> device;
  std::unique_ptr<bf::World> world;

  explicit MenuScene(bf::gfx::RenderMode mode) {
    using namespace bf;
    ResetEngineStatics();
    Application::SetPersistentDataPath(
        (std::filesystem::temp_directory_path() / "bf-graphics-bench").string());
    Application::SetScreenSize(1400, 800);
    Input::InstallDefaultBindings();
    ui::RegisterUiComponents();
    RegisterGraphicsComponents();
    game::RegisterGameComponents();
    gfx::RenderDeviceConfig config;
    config.width = 1400;
    config.height = 800;
    config.mode = mode;
    auto created = gfx::RenderDevice::Create(config);
    if (!created) return;
    device = std::move(created).value();
    world = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_GAME_ASSETS));
    world->AddSystem(Phase::PreUpdate, [] { Input::BeginFrame(); });
    ui::InstallUi(*world);
    InstallGraphics(*world, *device);
    world->scenes().LoadSceneImmediately(1);
    for (int i = 0; i < 10; ++i) world->Frame(1.f / 60);  // menu up, sprites and glyphs loaded
  }
  ~MenuScene() {
    world.reset();
    bf::ui::SetTextMeasurer(nullptr);
  }
};

// A full engine frame; the readback waits until llvmpipe has finished drawing it.
void BM_MainMenuFrameOffscreen(benchmark::State& state) {
  MenuScene scene(bf::gfx::RenderMode::Offscreen);
  if (!scene.world) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (auto _ : state) {
    scene.world->Frame(1.f / 60);
    auto pixels = scene.device->ReadPixels();
    benchmark::DoNotOptimize(pixels);
  }
  state.counters["drawCalls"] = scene.device->stats().drawCalls;
  state.counters["triangles"] = double(scene.device->stats().triangles);
}
BENCHMARK(BM_MainMenuFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The readback alone (the frame already drawn), to tell it apart from the drawing above.
void BM_ReadbackOnly(benchmark::State& state) {
  MenuScene scene(bf::gfx::RenderMode::Offscreen);
  if (!scene.world) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (auto _ : state) {
    auto pixels = scene.device->ReadPixels();
    benchmark::DoNotOptimize(pixels);
  }
}
BENCHMARK(BM_ReadbackOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The menu frame until the device has drawn it (no readback, which costs the same for any frame).
void BM_MainMenuFrameDrawn(benchmark::State& state) {
  MenuScene scene(bf::gfx::RenderMode::Offscreen);
  if (!scene.world) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (auto _ : state) {
    scene.world->Frame(1.f / 60);
    scene.device->Finish();
  }
  state.counters["samples"] = scene.device->multisampling();
}
BENCHMARK(BM_MainMenuFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bare frame on the same device with the same settings: an empty draw list, cleared and presented.
void BM_BareFrameDrawn(benchmark::State& state) {
  MenuScene scene(bf::gfx::RenderMode::Offscreen);
  if (!scene.world) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  const bf::gfx::DrawList empty;
  for (auto _ : state) {
    scene.device->Render(empty);
    scene.device->Finish();
  }
  state.counters["samples"] = scene.device->multisampling();
}
BENCHMARK(BM_BareFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame on the null device: the engine, the UI layout and the draw-list build, no pixels.
void BM_MainMenuFrameNull(benchmark::State& state) {
  MenuScene scene(bf::gfx::RenderMode::Null);
  for (auto _ : state) scene.world->Frame(1.f / 60);
}
BENCHMARK(BM_MainMenuFrameNull)->Unit(benchmark::kMillisecond);

// Only the scene-and-UI to draw-list conversion (UI layout included).
void BM_MainMenuBuildDrawList(benchmark::State& state) {
  MenuScene scene(bf::gfx::RenderMode::Null);
  bf::GraphicsSystem* graphics = bf::GraphicsSystem::Find(*scene.world);
  bf::gfx::DrawList list;
  for (auto _ : state) {
    graphics->BuildDrawList(list);
    benchmark::DoNotOptimize(list.overlay().vertices().data());
  }
  state.counters["overlayTriangles"] = double(list.overlay().triangleCount());
}
BENCHMARK(BM_MainMenuBuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
