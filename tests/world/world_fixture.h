#pragma once
// A bare world over the game's assets (for the marker templates), with every game class
// registered and the game's statics fresh; no systems, so the UI is not laid out and a rectangle's
// size is its sizeDelta.
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/session.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "register.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bf::game::testing {

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameComponents();
    Session::StartFresh();
    world = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_ASSETS));
  }
  void TearDown() override {
    world.reset();
    Session::StartFresh();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world->Frame(1.f / 60.f);
  }
  GameObject& Object(const std::string& name, const glm::vec3& position,
                     const std::string& tag = "Untagged") {
    GameObject& o = world->CreateObject(name);
    o.transform().SetPosition(position);
    o.SetTag(tag);
    return o;
  }

  std::unique_ptr<World> world;
};

}  // namespace bf::game::testing
