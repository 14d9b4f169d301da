/*
 * Checks that an effect switches itself off once its time has run, that a new activation starts
 * the count afresh, and that a time scale of zero holds it.
 */
#include "world/self_deactivator.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "register.h"

#include <gtest/gtest.h>

namespace bf::game {
namespace {

TEST(SelfDeactivator, SwitchesOffAfterItsTimeAndRestartsWithEachActivation) {
  RegisterGameComponents();
  Time::Reset();
  World world;
  GameObject& effect = world.CreateObject("effect");
  effect.AddComponent<SelfDeactivator>()->time = 1.f;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1f);
  };
  frames(5);
  effect.SetActive(false);  // restarted half way: the old timer must not cut the new showing short
  effect.SetActive(true);
  // This is 1.3 s after the first activation, so a timer that survived the restart would have
  // fired.
  frames(8);
  EXPECT_TRUE(effect.activeSelf()) << "0.8 s into the second showing";
  frames(3);
  EXPECT_FALSE(effect.activeSelf());

  effect.SetActive(true);
  Time::SetTimeScale(0.f);
  frames(30);
  EXPECT_TRUE(effect.activeSelf()) << "paused time holds the effect on";
  Time::SetTimeScale(1.f);
  frames(11);
  EXPECT_FALSE(effect.activeSelf());
  // The time scale is static and outlives this world.
  Time::Reset();
}

}  // namespace
}  // namespace bf::game
