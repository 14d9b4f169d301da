// The hero's combat: one attack at a time, blows by radius and damage, blows taken, fruit by level,
// the befriend offer and the race finish.
#include "fixture.h"

#include "flow/constants.h"

namespace bf::test {
namespace {

using namespace bf::game;

// One blow at one enemy straight ahead of the hero, with what it should leave behind.
struct BlowCase {
  const char* name;
  bool special;
  float distance;   // from the hero's pivot to the enemy's, metres
  int healthAfter;  // enemy health after one blow (100 before)
  bool tagStays;    // still "Enemy" (alive)
};

// CharacterFixture is already a test fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class BlowTest : public CharacterFixture, public ::testing::WithParamInterface<BlowCase> {};

// With the capsule's 0.35 m a simple blow reaches 3.35 m, so 3.2 is hit and 3.6 is not; a special
// one reaches 6.35 m, so 6.6 is missed.
TEST_P(BlowTest, LandsWithinItsRadiusWithItsDamage) {
  const BlowCase& c = GetParam();
  GameObject& enemy = AddNpc("Target", {0, 0, c.distance});
  Step(2);
  if (c.special)
    controller->SpecialAttack();
  else
    controller->Attack();
  // The blow is struck by a direct call, so the result does not hang on when the clip would reach
  // its event.
  controller->PlayerAttack(0);
  EXPECT_EQ(enemy.GetComponent<enemyAI>()->EnemyHealth, c.healthAfter);
  EXPECT_EQ(enemy.CompareTag("Enemy"), c.tagStays);
  EXPECT_FLOAT_EQ(controller->radius, c.special ? 6.f : 3.f);
}

// The capsules are 0.35 m thick, so "within" means the capsule touches the sphere.
INSTANTIATE_TEST_SUITE_P(Blows, BlowTest,
                         ::testing::Values(BlowCase{"simple_close", false, 1.5f, 60, true},
                                           BlowCase{"simple_edge", false, 3.2f, 60, true},
                                           BlowCase{"simple_out_of_reach", false, 3.6f, 100, true},
                                           BlowCase{"special_kills", true, 5.5f, 0, false},
                                           BlowCase{"special_out_of_reach", true, 6.6f, 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using CombatTest = CharacterFixture;

// A and B stand on opposite sides, so the blow is not limited to one direction. The friend is just
// as near and differs by tag, which is what spares him.
TEST_F(CombatTest, OneBlowHitsEveryEnemyInReachAndSparesOthers) {
  GameObject& a = AddNpc("A", {1.5f, 0, 0});
  GameObject& b = AddNpc("B", {-1.5f, 0, 0});
  GameObject& friendly = AddNpc("Buddy", {0, 0, 1.5f}, "Friend");
  Step(2);
  controller->Attack();
  controller->PlayerAttack(1);
  EXPECT_EQ(a.GetComponent<enemyAI>()->EnemyHealth, 60);
  EXPECT_EQ(b.GetComponent<enemyAI>()->EnemyHealth, 60);
  EXPECT_EQ(friendly.GetComponent<enemyAI>()->EnemyHealth, 100);
}

// The timer count shows whether a special attack really began: a refused one must leave it alone.
// The attack is over only when StopMovementAnimationEvent clears isAttacking and stopMovement.
TEST_F(CombatTest, OnlyOneAttackAtATime) {
  controller->Attack();
  EXPECT_TRUE(controller->isAttacking);
  EXPECT_TRUE(movement->stopMovement);
  controller->SpecialAttack();  // ignored: the simple attack still plays
  EXPECT_EQ(level::Fixture().specialTimers, 0);
  controller->StopMovementAnimationEvent();
  EXPECT_FALSE(controller->isAttacking);
  EXPECT_FALSE(movement->stopMovement);
  controller->SpecialAttack();
  EXPECT_EQ(level::Fixture().specialTimers, 1);
  controller->StopMovementAnimationEvent();
  controller->SpecialAttack();  // the HUD's bar refills on every special attack
  EXPECT_EQ(level::Fixture().specialTimers, 2);
}

// At 5 m the enemy is within the special reach and beyond the simple one. Two special blows of 100
// take 250 down to 50 and leave him alive, so the simple attack that follows can show, by missing,
// that the radius has gone back.
TEST_F(CombatTest, EverySpecialBlowKeepsTheSpecialRadiusUntilTheClipEnds) {
  GameObject& far = AddNpc("Far", {0, 0, 5.f}, "Enemy", 250);
  Step(2);
  controller->SpecialAttack();
  controller->PlayerAttack(0);
  controller->PlayerAttack(1);
  EXPECT_EQ(far.GetComponent<enemyAI>()->EnemyHealth, 50);
  controller->StopMovementAnimationEvent();
  controller->Attack();
  controller->PlayerAttack(0);
  EXPECT_EQ(far.GetComponent<enemyAI>()->EnemyHealth, 50);
}

// One blow takes 10 health and flashes the hit effect, but the hit animation must not start over
// an attack. With no attack under way it does, as the next test checks.
TEST_F(CombatTest, ABlowDuringAnAttackHurtsButDoesNotInterruptIt) {
  controller->Attack();
  health->PHealth();
  EXPECT_FLOAT_EQ(level::HeroHealth(), 90.f);
  EXPECT_EQ(level::Fixture().hitEffects, 1);
  EXPECT_FALSE(controller->hitAnimationPlaying);
  EXPECT_TRUE(controller->isAttacking);
}

// 20 health is two blows of 10: the first leaves him alive and plays the hit animation, the second
// takes him to 0.
TEST_F(CombatTest, TheLastBlowKillsOnceAndFailsTheLevelOnce) {
  level::Fixture().health = 20.f;
  health->PHealth();
  EXPECT_TRUE(controller->hitAnimationPlaying);
  EXPECT_FALSE(controller->isDead);
  health->PHealth();
  EXPECT_TRUE(controller->isDead);
  EXPECT_TRUE(movement->stopMovement);
  EXPECT_EQ(level::Fixture().fails, 1);
  // Kept to compare with after a third blow: once he is dead, another one must add no flash, no
  // damage and no second failure, and he can no longer attack.
  const int flashes = level::Fixture().hitEffects;
  health->PHealth();
  controller->Attack();
  EXPECT_FLOAT_EQ(level::HeroHealth(), 0.f);
  EXPECT_EQ(level::Fixture().fails, 1);
  EXPECT_EQ(level::Fixture().hitEffects, flashes);
  EXPECT_FALSE(controller->isAttacking);
}

// Starts 5 short of 100, so a cap there would show as 100 instead of 105.
TEST_F(CombatTest, HealthHasNoUpperBound) {
  level::Fixture().health = 95.f;
  health->AddHealth(10);
  EXPECT_FLOAT_EQ(level::HeroHealth(), 105.f);
}

// What one fruit does on a level. The 10 health it gives is the same in each case, so it is not a
// column.
struct FruitCase {
  int level;
  bool eats;       // the eating animation freezes the hero
  int questSteps;  // quest steps from one fruit
  float walkSpeedAfter;
};

class FruitTest : public CharacterFixture, public ::testing::WithParamInterface<FruitCase> {};

TEST_P(FruitTest, EatingFollowsTheLevelsRules) {
  const FruitCase& c = GetParam();
  Constants::selectedLevel = c.level;
  level::Fixture().health = 50.f;
  // The fruit's radius and the hero's 0.35 m capsule add up to 0.65 m, so at 0.4 m they already
  // overlap and he need not walk.
  GameObject& fruit = AddTrigger("Apple", "Fruits", {0, 1, 0.4f}, 0.3f);
  // The fruit is destroyed when eaten, which leaves the plain reference dangling; this handle can
  // still be asked and turns false.
  const ObjectRef fruitRef = fruit.ref();
  Step(3);
  EXPECT_FALSE(fruitRef) << "the fruit is eaten";
  EXPECT_FLOAT_EQ(level::HeroHealth(), 60.f);
  EXPECT_EQ(level::Fixture().questSteps, c.questSteps);
  EXPECT_EQ(movement->stopMovement, c.eats);
  EXPECT_FLOAT_EQ(movement->walkSpeed, c.walkSpeedAfter);
  if (c.eats) {
    // Calling back() on an empty list is undefined, so this check has to stop the test first.
    ASSERT_FALSE(level::Fixture().messages.empty());
    EXPECT_EQ(level::Fixture().messages.back(), "Wait a minute. I need to eat");
  }
}

// Eating, quest steps and speed vary separately: level 3 eats without a quest step, level 8 steps
// without eating, and only level 6 raises the speed from 3 to 5.
INSTANTIATE_TEST_SUITE_P(Levels, FruitTest,
                         ::testing::Values(FruitCase{0, true, 1, 3.f}, FruitCase{3, true, 0, 3.f},
                                           FruitCase{6, false, 0, 5.f}, FruitCase{8, false, 1, 3.f}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(CombatTest, RaceFruitBoostsForThreeSecondsAndTwoBoostsNeverStick) {
  Constants::selectedLevel = 6;
  AddTrigger("Banana1", "Fruits", {0, 1, 0.4f}, 0.3f);
  Step(3);
  EXPECT_FLOAT_EQ(movement->walkSpeed, 5.f);
  StepSeconds(1.f);
  AddTrigger("Banana2", "Fruits", {0, 1, 0.4f}, 0.3f);
  Step(3);
  EXPECT_FLOAT_EQ(movement->walkSpeed, 7.f);
  // About 3.25 s after the first fruit, so its reset has run while the second boost, taken some 1
  // s later, is still due to end. The last wait goes to about 4.75 s, past the second reset near 4
  // s, which must give 3 and not the 5 that was current when that boost began.
  StepSeconds(2.2f);
  EXPECT_FLOAT_EQ(movement->walkSpeed, 3.f) << "the first boost's reset restores the normal speed";
  StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(movement->walkSpeed, 3.f) << "the second boost's reset does not keep a boosted speed";
}

TEST_F(CombatTest, AFriendsZoneShowsAndHidesTheBefriendButton) {
  GameObject& zone = AddTrigger("Buddy", "Friend", {0, 1, 0}, 1.f);
  Step(2);
  EXPECT_TRUE(level::Fixture().befriendShown);
  // The zone moves off instead of the hero, and leaving it that way has to hide the button too.
  zone.transform().SetPosition({30, 1, 0});
  Step(2);
  EXPECT_FALSE(level::Fixture().befriendShown);
}

// How many level completions standing in the finish should record: one on the race level, none
// elsewhere.
struct FinishCase {
  int level;
  size_t completes;
};
class FinishTest : public CharacterFixture, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishTest, TheFinishCompletesOnlyTheRace) {
  Constants::selectedLevel = GetParam().level;
  AddTrigger("Finish", "Untagged", {0, 1, 0}, 1.f);
  Step(2);
  // The count is asserted so that the first entry is read only when there is one.
  ASSERT_EQ(level::Fixture().completes.size(), GetParam().completes);
  if (GetParam().completes) {
    EXPECT_EQ(level::Fixture().completes[0], 2);
  }
}

// Levels 0 and 7 put the hero in the very same volume, so only the selected level can make the
// difference.
INSTANTIATE_TEST_SUITE_P(Levels, FinishTest,
                         ::testing::Values(FinishCase{6, 1}, FinishCase{0, 0}, FinishCase{7, 0}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace bf::test
