/*
 * Gives each test a fresh engine around a 320 by 180 null device, where it can add objects and
 * cameras, step frames and collect the resulting draw list. SetUp registers the component types
 * and resets the engine statics first, then creates the world and installs the UI and graphics
 * into it. The world is given a reference to the device, so the device has to outlive it. Tests
 * that need pixels use only MakeDevice and set up their own world.
 */
#pragma once
// A world with the UI and graphics installed on a null device (no GL): what the scene turns into
// is inspected in the draw list. Pixel tests make their own offscreen device.
#include <gtest/gtest.h>

#include <memory>

#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/graphics/graphics_system.h"
#include "bf/graphics/register.h"
#include "bf/input/input.h"
#include "bf/render/render_device.h"
#include "bf/ui/register.h"
#include "bf/ui/text_measurer.h"
#include "bf/ui/ui_system.h"

namespace bf::test {

inline std::unique_ptr<gfx::RenderDevice> MakeDevice(gfx::RenderMode mode, glm::ivec2 size) {
  gfx::RenderDeviceConfig config;
  config.mode = mode;
  config.width = size.x;
  config.height = size.y;
  auto created = gfx::RenderDevice::Create(config);
  // Failure becomes null without a message, so a caller asking for an offscreen device can test
  // the pointer and skip.
  return created ? std::move(created).value() : nullptr;
}

class GraphicsTest : public ::testing::Test {
 public:
  void SetUp() override {
    RegisterGraphicsComponents();
    ui::RegisterUiComponents();
    ResetEngineStatics();
    Application::SetScreenSize(320, 180);
    Input::Reset();
    device = MakeDevice(gfx::RenderMode::Null, {320, 180});
    world = std::make_unique<World>();
    ui::InstallUi(*world);
    graphics = &InstallGraphics(*world, *device);
  }
  void TearDown() override {
    world.reset();
    ui::SetTextMeasurer(nullptr);
  }

  GameObject& MakeCamera(const std::string& name, float depth, glm::vec3 position = {0, 0, -10}) {
    GameObject& o = world->CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<Camera>()->depth = depth;
    return o;
  }
  gfx::DrawList Build() {
    gfx::DrawList list;
    graphics->BuildDrawList(list);
    return list;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world->Frame(1.f / 60);
  }

  // Declared before the world because members are destroyed in reverse order, which keeps the
  // device alive until the world has gone.
  std::unique_ptr<gfx::RenderDevice> device;
  std::unique_ptr<World> world;
  GraphicsSystem* graphics = nullptr;
};

}  // namespace bf::test
