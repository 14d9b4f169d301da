// The NPC controller: damage and a single death, befriending, companions' blows and targets, the
// race finish, and what the trees ask of an NPC's body.
#include "fixture.h"

#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/graphics/mesh_renderer.h"
#include "flow/constants.h"
#include "player/character_state.h"
#include "player/player_camera.h"
#include "world/camera_fade.h"
#include "world/npc_actions.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace bf::test {
namespace {

using namespace bf::game;

// One row of the damage table: the blows dealt in order, and the health and fate expected
// afterwards. `healthAfter` may be negative, as health is not clamped at zero.
struct HitsCase {
  const char* name;
  std::vector<int> hits;
  int healthAfter;
  bool dies;
};

class HitsTest : public CharacterFixture, public ::testing::WithParamInterface<HitsCase> {};

TEST_P(HitsTest, DiesOnceWhenHealthRunsOut) {
  const HitsCase& c = GetParam();
  GameObject& npc = AddNpc("Brute", {10, 0, 0});
  auto* ai = npc.GetComponent<enemyAI>();
  // The blows land back to back with no frame between them, so the outcome rests on GetHit alone
  // and not on a later update.
  for (int h : c.hits) ai->GetHit(h);
  EXPECT_EQ(ai->EnemyHealth, c.healthAfter);
  // Death shows in the tag, which turns from "Enemy" to "Untagged".
  EXPECT_EQ(npc.CompareTag("Untagged"), c.dies);
  EXPECT_EQ(level::Fixture().questSteps, c.dies ? 1 : 0);
  EXPECT_EQ(level::Fixture().deathEffects, c.dies ? 1 : 0);
  // A kill gives the hero 10 health, even above the 100 he starts with. In hit_after_death the
  // second blow still lowers the enemy from 0 to -40, but the quest step, the effect and the
  // reward come once: 110, not 120.
  EXPECT_FLOAT_EQ(level::HeroHealth(), c.dies ? 110.f : 100.f);
}

// The lambda turns `name` into the test's suffix, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Damage, HitsTest,
                         ::testing::Values(HitsCase{"one_special", {100}, 0, true},
                                           HitsCase{"three_simple", {40, 40, 40}, -20, true},
                                           HitsCase{"two_simple", {40, 40}, 20, false},
                                           HitsCase{"five_companion", {20, 20, 20, 20, 20}, 0, true},
                                           HitsCase{"four_companion", {20, 20, 20, 20}, 20, false},
                                           HitsCase{"hit_after_death", {100, 40}, -40, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using EnemyTest = CharacterFixture;

TEST_F(EnemyTest, ABlowFlashesTheRigBrieflyAndItsColoursComeBack) {
  GameObject& npc = AddNpc("Brute", {10, 0, 0});
  // The renderer sits on a child, as the flash has to reach the whole rig and not just the NPC's
  // own object.
  GameObject& part = world->CreateObject("Torso", &npc.transform());
  auto* torso = part.AddComponent<MeshRenderer>();
  torso->color = {0.5f, 0.1f, 0.1f, 1.f};
  auto* ai = npc.GetComponent<enemyAI>();
  ai->GetHit(10);
  // Green starts at 0.1, so a value above 0.4 can come only from the flash.
  EXPECT_GT(torso->color.y, 0.4f) << "lightened towards white";
  // Four frames, short enough that the first flash is still showing. The second blow must not take
  // the lightened colour for the one to restore.
  StepSeconds(0.06f);
  ai->GetHit(10);  // a second blow while it flashes
  StepSeconds(0.3f);
  EXPECT_EQ(torso->color, glm::vec4(0.5f, 0.1f, 0.1f, 1.f)) << "the true colour, not the flash's";

  // A camera fade that starts during a flash and ends after it: each gives back only its own part.
  ai->GetHit(10);
  // The fade works on alpha and the flash on red, green and blue. If either put back a whole saved
  // colour, it would undo the other's part, so the two are checked separately as they end in turn.
  CameraFade::Set(npc, true);
  StepSeconds(0.3f);
  EXPECT_EQ(glm::vec3(torso->color), glm::vec3(0.5f, 0.1f, 0.1f)) << "the flash is over";
  EXPECT_LT(torso->color.w, 0.5f) << "still faded";
  CameraFade::Set(npc, false);
  StepSeconds(0.3f);
  EXPECT_EQ(torso->color, glm::vec4(0.5f, 0.1f, 0.1f, 1.f));
}

TEST_F(EnemyTest, FriendsBetweenTheCameraAndTheHeroOrHisFoeFadeAndComeBack) {
  auto* camera = hero->GetComponentInChildren<PlayerCamera>();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 at = hero->transform().position();
  const glm::vec3 eye = at + glm::vec3(0.7f, 4.2f, -6.f);
  const auto withBody = [&](GameObject& npc) {
    GameObject& part = world->CreateObject("Torso", &npc.transform());
    part.AddComponent<MeshRenderer>()->color = {0.9f, 0.8f, 0.2f, 1.f};
    return part.GetComponent<MeshRenderer>();
  };
  // The line from the eye to the hero runs from (0.7, -6) to (0, 0) in x and z. At z = -2.5 it
  // passes x = 0.29, so the wanderer at 0.35 stands almost on it, while the companion 4 units to
  // the side is well clear.
  MeshRenderer* inTheWay = withBody(AddNpc("Wanderer", at + glm::vec3(0.35f, 0, -2.5f), "Friend"));
  MeshRenderer* aside = withBody(AddNpc("Companion", at + glm::vec3(4, 0, 0), "Comp"));
  // He stands beyond the hero as seen from the eye, so he blocks the line to the foe instead: at z
  // = 0.3 that line passes x = 0.21, about 0.4 from him.
  MeshRenderer* byTheFoe = withBody(AddNpc("Helper", at + glm::vec3(0.6f, 0, 0.3f), "Comp"));
  MeshRenderer* foe = withBody(AddNpc("Bandit", at + glm::vec3(0, 0, 3), "Enemy"));
  camera->FadeBlockers(eye);
  Step(3);
  EXPECT_GT(inTheWay->color.w, 0.5f) << "it fades out over a moment, not at once";
  EXPECT_LT(inTheWay->color.w, 1.f);
  StepSeconds(0.3f);
  EXPECT_LT(inTheWay->color.w, 0.5f) << "between the camera and the hero";
  EXPECT_LT(byTheFoe->color.w, 0.5f) << "between the camera and the enemy next to the hero";
  EXPECT_EQ(aside->color.w, 1.f);
  EXPECT_EQ(foe->color.w, 1.f) << "enemies are never faded";
  // The renderer belongs to the torso, so its parent, the NPC itself, is what has to move.
  inTheWay->gameObject().transform().parent()->gameObject().transform().SetPosition(at + glm::vec3(-4, 0, 0));
  // The blockers are looked for again from the same eye, now that the wanderer has left the line.
  camera->FadeBlockers(eye);
  StepSeconds(0.3f);
  EXPECT_EQ(inTheWay->color, glm::vec4(0.9f, 0.8f, 0.2f, 1.f)) << "its own colours back out of the way";
}

TEST_F(EnemyTest, InAFightTheViewSwingsRoundTheHeroUntilTheFoeIsInThePicture) {
  auto* camera = hero->GetComponentInChildren<PlayerCamera>();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 at = hero->transform().position();
  GameObject& foe = AddNpc("Bandit", at + glm::vec3(3, 0, -1.f));  // on the hero's right, a little back
  // Where the foe lies from the camera, degrees off its forward (+ to the right).
  const auto bearing = [&] {
    const glm::vec3 to = foe.transform().position() - camera->transform().position();
    const glm::vec3 f = camera->transform().forward();
    return glm::degrees(std::atan2(f.z * to.x - f.x * to.z, f.x * to.x + f.z * to.z));
  };
  // Runs the camera's fight handling by hand for a number of frames. The camera's position is read
  // anew in each, since the view moves while it swings.
  const auto settle = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      camera->FadeBlockers(camera->transform().position());
      camera->KeepFoeInView(true);
      Step();
    }
  };
  // With the foe switched off the view comes to rest first, so `before` is a settled angle and the
  // later change is owed to the foe.
  foe.SetActive(false);
  settle(120);
  const float before = camera->viewYaw();
  foe.SetActive(true);
  camera->FadeBlockers(camera->transform().position());
  // Without this the test could pass with no swing at all: the foe must begin clearly outside the
  // limit that the view is meant to bring it within.
  ASSERT_GT(bearing(), camera->foeTurnLimit + 5.f) << "the foe starts out far to the side";
  settle(180);
  EXPECT_GT(camera->viewYaw(), before + 5.f) << "swung round to the right";
  EXPECT_LE(bearing(), camera->foeTurnLimit + 1.f) << "the foe well inside the picture";
  // Keeps the camera from bringing the foe into the picture by simply backing far away.
  EXPECT_LT(glm::distance(camera->transform().position(), at), 9.f) << "still close behind the hero";
  foe.SetActive(false);
  settle(300);
  EXPECT_NEAR(camera->viewYaw(), hero->transform().eulerAngles().y, 1.f)
      << "the fight over and the stick at rest, the view swings in behind him again";
  const float after = camera->viewYaw();
  foe.SetActive(true);
  controller->isDead = true;
  // The foe now stands on the other side, where a living hero's view would have to swing left to
  // show it.
  foe.transform().SetPosition(at + glm::vec3(-3, 0, -1.f));
  settle(240);
  EXPECT_NEAR(camera->viewYaw(), after, 0.5f) << "a fallen hero is the picture: no swing for a foe";
  controller->isDead = false;
}

TEST_F(EnemyTest, ADeadEnemyIsRemovedFourSecondsLater) {
  GameObject& npc = AddNpc("Brute", {10, 0, 0});
  const ObjectRef ref = npc.ref();
  npc.GetComponent<enemyAI>()->GetHit(100);
  // The checks at 3.8 s and 4.2 s lie either side of the four seconds. They go through the ref, as
  // the NPC itself is gone by the second.
  StepSeconds(3.8f);
  EXPECT_TRUE(ref);
  StepSeconds(0.4f);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyTest, KillsDoNotCountOnTheFruitLevelButFriendsDo) {
  // Whether a kill counts as a quest step comes from the campaign rules the fixture loaded, looked
  // up by this level index.
  Constants::selectedLevel = 8;
  AddNpc("Brute", {10, 0, 0}).GetComponent<enemyAI>()->GetHit(100);
  EXPECT_EQ(level::Fixture().questSteps, 0);
  // The health reward does not depend on the quest: the kill gives 10 here, and the new friend
  // below another 10, making 120.
  EXPECT_FLOAT_EQ(level::HeroHealth(), 110.f);
  GameObject& buddy = AddNpc("Buddy", {-10, 0, 0}, "Friend");
  buddy.SetTag("Untagged");  // what the HUD's befriend button does first
  buddy.GetComponent<enemyAI>()->BecomeFriendButton();
  EXPECT_EQ(level::Fixture().questSteps, 1);
  EXPECT_FLOAT_EQ(level::HeroHealth(), 120.f);
  EXPECT_EQ(level::Fixture().friendEffects, 1);
  EXPECT_EQ(level::Fixture().messages.back(), "Great You Just Made a New Friend");
}

TEST_F(EnemyTest, ABefriendedNpcIsNoLongerHitByTheHero) {
  // He stands 1.5 units from the hero, on the layer in the controller's mask, so neither distance
  // nor layer is meant to spare him; being befriended is.
  GameObject& buddy = AddNpc("Buddy", {0, 0, 1.5f}, "Friend");
  Step(2);
  buddy.SetTag("Untagged");
  buddy.GetComponent<enemyAI>()->BecomeFriendButton();
  controller->Attack();
  controller->PlayerAttack(0);
  EXPECT_EQ(buddy.GetComponent<enemyAI>()->EnemyHealth, 100);
}

TEST_F(EnemyTest, ACompanionsBlowHitsEveryEnemyWithinThreeUnits) {
  GameObject& companion = AddNpc("Companion", {20, 0, 0}, "Comp");
  // A and B are 2 units from the companion and the third enemy 5. One blow takes 20 from each
  // enemy in reach, so 100 becomes 80 for both, not for the nearest alone.
  GameObject& a = AddNpc("A", {22, 0, 0});
  GameObject& b = AddNpc("B", {20, 0, 2});
  GameObject& far = AddNpc("C", {25, 0, 0});
  Step(2);
  companion.GetComponent<enemyAI>()->Companionattack();
  EXPECT_EQ(a.GetComponent<enemyAI>()->EnemyHealth, 80);
  EXPECT_EQ(b.GetComponent<enemyAI>()->EnemyHealth, 80);
  EXPECT_EQ(far.GetComponent<enemyAI>()->EnemyHealth, 100);
}

// A level index and the number of failures a racer's finish must cause there.
struct RaceCase {
  int level;
  int fails;
};
class RacerFinishTest : public CharacterFixture, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(RacerFinishTest, ARacerAtTheFinishFailsOnlyTheRace) {
  Constants::selectedLevel = GetParam().level;
  AddNpc("Gorilla", {40, 0, 0});
  // The trigger's centre is right above the racer's feet and its radius is 1, so he is in the
  // finish from the start and no running is needed.
  AddTrigger("Finish", "Untagged", {40, 1, 0}, 1.f);
  Step(2);
  EXPECT_EQ(level::Fixture().fails, GetParam().fails);
  EXPECT_TRUE(level::Fixture().completes.empty()) << "a racer's finish is not the hero's";
}

INSTANTIATE_TEST_SUITE_P(Levels, RacerFinishTest, ::testing::Values(RaceCase{6, 1}, RaceCase{0, 0}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(EnemyTest, AnEnemysSwingLandsOnlyIfTheHeroIsStillInReach) {
  GameObject& npc = AddNpc("Brute", {0, 0, 1.6f});
  auto* actions = npc.AddComponent<NpcActions>();
  Step(2);
  // Shows that the later miss comes from the hero's step back and not from a bad starting
  // distance.
  ASSERT_TRUE(actions->HeroInAttackRange());
  actions->WindUp();
  actions->StrikeHero();
  EXPECT_FLOAT_EQ(level::HeroHealth(), 90.f);
  // From 1.6 units away to 5.6. StrikeHero has to measure the reach at the moment of the blow, so
  // the health stays at 90 and the count at 1.
  hero->transform().SetPosition({0, 0, -4.f});  // stepped back during the wind-up
  Step(2);
  actions->StrikeHero();
  EXPECT_FLOAT_EQ(level::HeroHealth(), 90.f);
  EXPECT_EQ(actions->blowsLanded(), 1);
}

TEST_F(EnemyTest, ACompanionPicksTheNearestLiveEnemy) {
  GameObject& companion = AddNpc("Companion", {2, 0, 0}, "Comp");
  auto* actions = companion.AddComponent<NpcActions>();
  // Near is 2 units from the companion and Far is 8.
  GameObject& near = AddNpc("Near", {4, 0, 0});
  AddNpc("Far", {-6, 0, 0});
  Step(2);
  actions->PickNearestEnemy();
  EXPECT_EQ(companion.GetComponent<enemyAI>()->myEnemy, near.ref());
  // No frame runs after this blow, and a dead enemy stays in the world for four seconds. The
  // target must therefore be turned down for being dead, not for being gone.
  near.GetComponent<enemyAI>()->GetHit(100);
  EXPECT_FALSE(actions->HasTarget()) << "a dead target is no target";
  actions->PickNearestEnemy();
  EXPECT_EQ(companion.GetComponent<enemyAI>()->myEnemy->name(), "Far");
}

TEST_F(EnemyTest, ChasingWalksTowardsTheHeroAndStopsInReach) {
  GameObject& npc = AddNpc("Brute", {0, 0, 7.f});
  auto* actions = npc.AddComponent<NpcActions>();
  Step(2);
  ASSERT_TRUE(actions->HeroInSight());
  TaskResult r = TaskResult::Running;
  // One call to the task per frame, for as long as it reports Running. The limit of 600 frames, 10
  // s, ends the loop if the chase never arrives, and the result checked below then still reads
  // Running.
  for (int i = 0; i < 600 && r == TaskResult::Running; ++i) {
    r = actions->ChaseHero();
    Step();
  }
  EXPECT_EQ(r, TaskResult::Success);
  EXPECT_TRUE(actions->HeroInAttackRange());
}

}  // namespace
}  // namespace bf::test

namespace bf::test {
namespace {

using StateTest = CharacterFixture;

TEST_F(StateTest, TheStateFileDescribesTheHeroAndEveryNpc) {
  AddNpc("Bandit", {4, 0, 0});
  AddNpc("Buddy", {-4, 0, 0}, "Friend", 70);
  Step(2);
  nlohmann::json s;
  game::WriteCharacterState(s);
  // Indexing a missing key in a non-const json object adds a null, so this check fails cleanly if
  // no hero was written.
  ASSERT_TRUE(s["hero"].is_object());
  EXPECT_EQ(s["hero"]["position"].size(), 3u);
  EXPECT_FLOAT_EQ(s["hero"]["health"].get<float>(), 100.f);
  // The hero is not among the NPCs. The size is asserted before the entries are read by index, in
  // the order the NPCs were added.
  ASSERT_EQ(s["npcs"].size(), 2u);
  EXPECT_EQ(s["npcs"][0]["name"], "Bandit");
  EXPECT_EQ(s["npcs"][0]["tag"], "Enemy");
  EXPECT_NEAR(s["npcs"][0]["position"][0].get<float>(), 4.f, 1e-3f);
  EXPECT_EQ(s["npcs"][1]["tag"], "Friend");
  EXPECT_EQ(s["npcs"][1]["health"], 70);
}

}  // namespace
}  // namespace bf::test

namespace bf::test {
namespace {

using RaceTest = CharacterFixture;

TEST_F(RaceTest, ARacerRunsItsRouteOnToTheFinishLine) {
  // The level on which a racer's finish counts as a failure for the hero.
  game::Constants::selectedLevel = 6;
  GameObject& gorilla = AddNpc("Gorilla", {0, 0, 2});
  auto* actions = gorilla.AddComponent<game::NpcActions>();
  actions->runSpeed = 6.f;
  // The way leads from (0, 2) through (4, 6) and (4, 12) to the finish at (0, 16) in x and z,
  // about 17.3 units. At 6 units a second that takes some 3 s, well within the 10 s the loop
  // allows.
  GameObject& p1 = world->CreateObject("Point 1");
  p1.transform().SetPosition({4, 0, 6});
  GameObject& p2 = world->CreateObject("Point 2");
  p2.transform().SetPosition({4, 0, 12});
  AddTrigger("Finish", "Untagged", {0, 1, 16}, 1.f);
  auto* tree = gorilla.AddComponent<BehaviorTree>();
  tree->SetEnabled(false);  // no asset: the route is all it holds
  tree->SetVariableValue("Points", std::vector<ObjectRef>{p1.ref(), p2.ref()});
  TaskResult r = TaskResult::Running;
  // Starts above any distance on this course, so the first measurement replaces it.
  float closestToP2 = 100.f;
  for (int i = 0; i < 600 && r == TaskResult::Running; ++i) {
    r = actions->RunRoute();
    Step();
    closestToP2 =
        std::min(closestToP2, glm::distance(gorilla.transform().position(), p2.transform().position()));
  }
  EXPECT_EQ(r, TaskResult::Success);
  // Running straight to the finish along x = 0 would pass this point 4 units away, so coming
  // within 1.1 shows that the route was followed.
  EXPECT_LT(closestToP2, 1.1f) << "passes its route's points";
  EXPECT_EQ(game::level::Fixture().fails, 1) << "the racer reached the finish first";
}

}  // namespace
}  // namespace bf::test
