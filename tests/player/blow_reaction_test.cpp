// How a blow lands: the one struck is pushed away from whoever struck it and sways back upright, and
// the hero's landing blows hold the world still for a moment, longer when they kill.
#include "fixture.h"

#include "bf/core/time.h"
#include "world/flinch.h"
#include "world/npc_actions.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>

namespace bf::test {
namespace {

using namespace bf::game;

using BlowReactionTest = CharacterFixture;

// Drops the height, so that a body settling onto the ground does not count as being moved by a
// blow.
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.f;
  return v;
}

TEST_F(BlowReactionTest, TheOneStruckIsPushedAwayFromWhoeverStruckHim) {
  GameObject& bandit = AddNpc("Bandit", {0, 0, 1.5f});
  GameObject& other = AddNpc("Other", {6.5f, 0, 0});
  GameObject& companion = AddNpc("Companion", {5, 0, 0}, "Comp");
  companion.GetComponent<enemyAI>()->mask = 1 << 7;
  GameObject& striker = AddNpc("Striker", {-1.2f, 0, 0});
  auto* strikerActions = striker.AddComponent<NpcActions>();
  Step(2);
  // Read from a default Flinch, so the expected distances follow its default instead of repeating
  // a number here.
  const float push = Flinch().knockBack;
  struct Case {
    const char* who;
    GameObject* struck;
    std::function<void()> strike;
    glm::vec3 expectedPush;  // flat, metres
  };
  // Each pair stands along one axis, so each push has a single component: the companion at x = 5
  // strikes Other at x = 6.5, which sends him towards +X. The lambdas only run in the loop below,
  // one case at a time.
  const Case cases[] = {
      {"the hero's blow",
       &bandit,
       [&] {
         // Start the attack, land its blow, end it. Without the last call the hero would stay in
         // the attack with his movement stopped.
         controller->Attack();
         controller->PlayerAttack(0);
         controller->StopMovementAnimationEvent();
       },
       {0, 0, push}},
      {"a companion's blow",
       &other,
       [&] { companion.GetComponent<enemyAI>()->Companionattack(); },
       {push, 0, 0}},
      {"an enemy's blow on the hero", hero, [&] { strikerActions->StrikeHero(); }, {push, 0, 0}}};
  for (const Case& c : cases) {
    // The cases share one world, so the start is taken right before each strike and leaves out any
    // earlier movement.
    const glm::vec3 before = Flat(c.struck->transform().position());
    c.strike();
    StepSeconds(1.f);
    const glm::vec3 moved = Flat(c.struck->transform().position()) - before;
    // The length of the difference catches a wrong direction as well as a wrong distance: a push
    // of the right size the opposite way would be off by twice the push.
    EXPECT_NEAR(glm::length(moved - c.expectedPush), 0.f, 0.05f)
        << c.who << ": moved (" << moved.x << ", " << moved.z << ")";
  }
}

TEST_F(BlowReactionTest, TheBodySwaysAwayFromTheBlowAndComesBackUpright) {
  GameObject& bandit = AddNpc("Bandit", {0, 0, 1.5f});
  Transform& body = world->CreateObject("Body", &bandit.transform()).transform();
  Step(2);
  bandit.GetComponent<enemyAI>()->TakeBlow(20, {0, 0, 0});
  Step(2);
  // The body's own up axis in world space. Upright, its z is 0; tipped towards +Z by an angle it
  // is the sine of that angle, so 0.1 asks for about 6 degrees.
  const glm::vec3 up = body.rotation() * glm::vec3(0, 1, 0);
  EXPECT_GT(up.z, 0.1f) << "the top of the body tips away from the hero";
  StepSeconds(1.f);
  // The angle of the whole rotation also shows a leftover turn about the vertical, which the up
  // axis would not.
  const glm::quat rest = body.localRotation();
  EXPECT_NEAR(glm::angle(rest), 0.f, 1e-4f) << "upright again, with no sway left over";
}

TEST_F(BlowReactionTest, ALandingBlowHoldsTheWorldForAMomentAndAKillLonger) {
  struct Case {
    const char* name;
    float distance;  // of the bandit, metres
    int health;      // before the blow
    float stopSeconds;
  };
  // A simple blow takes 40 health, so 100 survives it and 40 is exactly used up.
  const Case cases[] = {{"a miss", 8.f, 100, 0.f},
                        {"a blow", 1.5f, 100, PlayerController::kHitStopSeconds},
                        {"a kill", 1.5f, 40, PlayerController::kKillStopSeconds}};
  for (const Case& c : cases) {
    AddNpc(c.name, {0, 0, c.distance}, "Enemy", c.health);
    Step(2);
    controller->Attack();
    controller->PlayerAttack(0);
    controller->StopMovementAnimationEvent();
    int slowFrames = 0;
    // Counts the frames until the world is back at full pace. After a miss the body never runs,
    // and the limit of 600 keeps a hold that never ends from hanging the test.
    while (Time::slowMotion() < 1.f && slowFrames < 600) {
      EXPECT_FLOAT_EQ(Time::slowMotion(), PlayerController::kHitStopPace) << c.name;
      Step(1);
      ++slowFrames;
    }
    // A hold ends on a whole frame, so a part of a frame counts as one. The small subtraction
    // keeps rounding from adding another: 0.05 s is 3 frames, even if the product comes out a hair
    // above 3.
    EXPECT_EQ(slowFrames, static_cast<int>(std::ceil(c.stopSeconds * 60.f - 1e-3f))) << c.name;
    // A survivor would still be in reach at the same spot when the next case strikes, so each
    // bandit is removed before the next is added.
    world->Remove(*world->Find(c.name));
    Step(2);
  }
}

}  // namespace
}  // namespace bf::test
