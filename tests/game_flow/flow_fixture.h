#pragma once
// A world over small fixture scenes (0 splash, 1 menu, 2 day) with the UI and tweens installed, a
// fresh data folder, and the analytics events read back from it.
#include "analytics_log.h"
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/class_registry.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/tween/register.h"
#include "bf/tween/tween.h"
#include "bf/ui/register.h"
#include "bf/ui/ui_system.h"
#include "bf/video/register.h"
#include "flow/play_movie1.h"
#include "flow/startup_register.h"
#include "register.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bf::game::test {

// Counts how often the menu scene is built.
class CreationCounter : public Component {
 public:
  static inline int created = 0;
  void OnCreate() override { ++created; }
};

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    ResetEngineStatics();
    RegisterGameComponents();
    ClassRegistry::Get().Register<CreationCounter>("CreationCounter");
    CreationCounter::created = 0;
    dir = std::filesystem::temp_directory_path() /
          ("bf-flow-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    Application::SetPersistentDataPath(dir.string());
    world = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_FLOW_FIXTURES));
    InstallGameSystems(*world);
  }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(dir);
    ResetGameStatics();
    Time::SetTimeScale(1.f);
  }
  // Frames of 1/60 s covering `seconds`.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) world->Frame(1.f / 60);
  }
  std::vector<std::string> Events() const { return bf::test::ReadAnalyticsEvents(dir); }

  std::filesystem::path dir;
  std::unique_ptr<World> world;
};

}  // namespace bf::game::test
