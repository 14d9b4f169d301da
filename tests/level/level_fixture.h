#pragma once
// A world over an asset folder (the small fixture game by default, or the real assets) with a
// fresh data folder, the UI installed, and helpers to run game time and read the analytics log.
#include "analytics_log.h"
#include "bf/animation/scene/animation_system.h"
#include "bf/animation/scene/animator.h"
#include "bf/base/log.h"
#include "bf/behaviour/scene/behaviour_system.h"
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/register.h"
#include "bf/input/input.h"
#include "bf/physics/scene/physics_system.h"
#include "bf/physics/scene/register.h"
#include "bf/tween/register.h"
#include "bf/tween/tween.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/register.h"
#include "bf/ui/ui_system.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "hud/ui_controller.h"
#include "level/gameplay_manager.h"
#include "level/references.h"
#include "register.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bf::game::testing {

class LevelWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same classes and systems as the executable's.
    RegisterGameComponents();
    ResetGameStatics();
    ResetEngineStatics();
    Input::Reset();
    Input::InstallDefaultBindings();
    dir_ = std::filesystem::temp_directory_path() /
           ("bf-level-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    Application::SetPersistentDataPath(dir_.string());
  }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(dir_);
    ResetGameStatics();
    Time::SetTimeScale(1.f);
  }

  // Loads scene `buildIndex` of `assetRoot` with `level` selected and runs its first frame.
  void Load(int level, const std::string& assetRoot = BF_LEVEL_FIXTURES, int buildIndex = 0) {
    Constants::selectedLevel = level;
    world.reset();  // one world at a time: the old one must be gone before the new one is current
    world = std::make_unique<World>(std::make_shared<AssetDatabase>(assetRoot));
    InstallGameSystems(*world);
    world->scenes().LoadSceneImmediately(buildIndex);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kStep);
  }
  // Runs whole frames for `seconds` of unscaled time.
  void Run(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }

  References& refs() { return *References::Find(); }
  GameplayManager& manager() { return *refs()._GameplayManager; }
  UIController& hud() { return dynamic_cast<UIController&>(*refs().Hud()); }
  // Presses a button by its ID through the pointer path, and lets the press land.
  void Press(const std::string& id) {
    const std::string error = ui::PressById(*world, id);
    ASSERT_EQ(error, "") << id;
    Frames(1);
  }
  bool Shown(std::string_view tag) const { return world->FindWithTag(tag) != nullptr; }
  size_t Count(std::string_view tag) const { return world->FindAllWithTag(tag).size(); }
  // An object by path from a root, inactive ones included (World::Find sees active ones only).
  GameObject& Obj(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : world->RootObjects()) {
      if (root->pendingRemoval() || root->name() != rootName) continue;
      if (slash == std::string_view::npos) return *root;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    ADD_FAILURE() << "no object " << path;
    throw std::runtime_error("missing object");
  }

  std::vector<std::string> Events() const { return bf::test::ReadAnalyticsEvents(dir_); }
  // The design events whose names start with "GamePlay:".
  std::vector<std::string> GameplayEvents() const {
    std::vector<std::string> out;
    for (auto& e : Events())
      if (e.rfind("GamePlay:", 0) == 0) out.push_back(e);
    return out;
  }

  static constexpr float kStep = 1.f / 60.f;
  std::unique_ptr<World> world;

 private:
  std::filesystem::path dir_;
};

}  // namespace bf::game::testing
