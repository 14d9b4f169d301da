// The autoplayer drives the hero with the stick alone: it walks to fruit and eats it, round a rock
// on its way, it goes for the nearest enemy and stops short of it, and it steps out of reach of a
// swing it sees coming.
#include "fixture.h"

#include "bf/animation/scene/animator.h"
#include "bf/physics/scene/sphere_collider.h"
#include "player/bot.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <string>

namespace bf::test {
namespace {

using AutoplayerTest = CharacterFixture;

float Flat(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST_F(AutoplayerTest, WalksToFruitBehindItAndEatsIt) {
  AddTrigger("Apple", "Fruits", {-5, 1, -6}, 0.4f);
  game::SetBotEnabled(true);
  StepSeconds(8.f);
  EXPECT_EQ(world->FindWithTag("Fruits"), nullptr) << "the fruit was eaten";
  EXPECT_FLOAT_EQ(game::level::HeroHealth(), 110.f);
  game::SetBotEnabled(false);
  EXPECT_FALSE(game::BotEnabled());
}

TEST_F(AutoplayerTest, GoesForTheNearestEnemyAndStopsInReach) {
  AddNpc("Far", {12, 0, 12});
  GameObject& near = AddNpc("Near", {-6, 0, 4});
  game::SetBotEnabled(true);
  StepSeconds(6.f);
  EXPECT_LT(Flat(hero->transform().position(), near.transform().position()), 2.2f);
  EXPECT_GT(Flat(hero->transform().position(), near.transform().position()), 0.6f)
      << "stops short, no pushing";
}

// A boulder on the straight way to the fruit, a little to one side or the other: the hero bears
// round it on the far side rather than pressing along its flank (where friends closing in behind
// could pin it), and still gets the fruit.
TEST_F(AutoplayerTest, WalksRoundARockOnItsWay) {
  for (const float offset : {-0.3f, 0.3f}) {
    SCOPED_TRACE(offset);
    TearDown();
    SetUp();
    GameObject& rock = world->CreateObject("Rock");
    rock.SetLayer(10);
    rock.transform().SetPosition({offset, 0.5f, 3.f});
    rock.AddComponent<physics::SphereCollider>()->radius = 0.8f;
    AddTrigger("Apple", "Fruits", {0, 1, 8}, 0.4f);
    game::SetBotEnabled(true);
    float closest = 1e9f;
    for (int frame = 0; frame < 8 * 60 && world->FindWithTag("Fruits"); ++frame) {
      Step();
      closest = std::min(closest, Flat(hero->transform().position(), rock.transform().position()));
    }
    EXPECT_EQ(world->FindWithTag("Fruits"), nullptr) << "the fruit was eaten";
    // Touching, the hero's capsule (0.35 m) and the rock (0.8 m) are 1.15 m apart.
    EXPECT_GT(closest, 1.2f) << "kept off the rock";
    game::SetBotEnabled(false);
  }
}

TEST_F(AutoplayerTest, OffHandsTheStickBack) {
  AddTrigger("Apple", "Fruits", {0, 1, 10}, 0.4f);
  game::SetBotEnabled(true);
  Step(10);
  ASSERT_GT(stick->Vertical(), 0.f);
  game::SetBotEnabled(false);
  Step(1);
  EXPECT_EQ(stick->Vertical(), 0.f);
}

// An enemy a step in front of the hero, standing or winding up a swing (its "attack" trigger, as its
// tree's wind-up sets it). A swing seen coming sends the hero out of the enemy's reach (2.6 m) before
// the blow falls 0.65 s in; a standing enemy is walked up to.
TEST_F(AutoplayerTest, StepsOutOfReachOfASwingItSeesComing) {
  for (const bool swings : {true, false}) {
    SCOPED_TRACE(swings ? "winding up" : "standing");
    TearDown();
    SetUp();
    GameObject& enemy = AddNpc("Bandit", {0, 0, 1.6f});
    enemy.SetActive(false);
    auto* animator = enemy.AddComponent<Animator>();
    animator->controller = {std::string(BF_ASSETS) + "/animation/Npc.controller.yaml"};
    animator->clipLibrary = {std::string(BF_ASSETS) + "/animation/Npc.clips.yaml"};
    enemy.SetActive(true);
    animator->Advance(0.f);
    if (swings) animator->SetTrigger("attack");
    game::SetBotEnabled(true);
    float farthest = 0.f;
    for (int frame = 0; frame < 39; ++frame) {  // until the blow would fall
      animator->Advance(1.f / 60.f);
      Step();
      farthest = std::max(farthest, Flat(hero->transform().position(), enemy.transform().position()));
    }
    if (swings)
      EXPECT_GT(farthest, 2.7f) << "out of reach when the blow falls";
    else
      EXPECT_LT(farthest, 2.f) << "no reason to step back";
    game::SetBotEnabled(false);
  }
}

}  // namespace
}  // namespace bf::test
