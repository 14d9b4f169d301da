// The autoplayer drives the hero with the stick alone: it walks to fruit and eats it, and it goes
// for the nearest enemy and stops short of it.
#include "fixture.h"

#include "player/bot.h"

#include <glm/glm.hpp>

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

TEST_F(AutoplayerTest, OffHandsTheStickBack) {
  AddTrigger("Apple", "Fruits", {0, 1, 10}, 0.4f);
  game::SetBotEnabled(true);
  Step(10);
  ASSERT_GT(stick->Vertical(), 0.f);
  game::SetBotEnabled(false);
  Step(1);
  EXPECT_EQ(stick->Vertical(), 0.f);
}

}  // namespace
}  // namespace bf::test
