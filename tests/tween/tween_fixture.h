#pragma once
// A world with tweens installed and frames of 1/60 s.
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/tween/tween.h"
#include "bf/tween/tween_system.h"

#include <gtest/gtest.h>

namespace bf::tween::test {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineStatics();
    system = &InstallTweens(world);
  }
  void TearDown() override { Time::SetTimeScale(1.f); }

  // Runs frames of 1/60 s covering `seconds` (rounded to whole frames).
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(1.f / 60);
  }
  GameObject& Make(const char* name, glm::vec3 position = glm::vec3(0.f)) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    return o;
  }

  World world;
  TweenSystem* system = nullptr;
};

}  // namespace bf::tween::test
