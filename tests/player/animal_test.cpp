// The wandering animals: walking between waypoints on the navigation mesh, the run while the hero is
// inside the animal's trigger volume (on to the same waypoint), and waypoints off the mesh.
#include "fixture.h"

#include "bf/core/random.h"
#include "bf/navigation/scene/nav_mesh_agent.h"
#include "bf/navigation/scene/nav_mesh_surface.h"
#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/sphere_collider.h"
#include "world/animal_behaviour.h"

#include <glm/geometric.hpp>

#include <vector>

namespace bf::test {
namespace {

using game::AnimalBehaviour;
using Mode = AnimalBehaviour::Mode;

float Flat(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class AnimalTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    Random::Seed(7);
    world->Find("Ground")->GetComponent<physics::BoxCollider>()->size = {40, 1, 40};
    hero->transform().SetPosition({0, 0, -18});  // out of the way until a test brings him near
    Step(2);
    GameObject& level = world->CreateObject("Level");
    level.AddComponent<navigation::NavMeshSurface>()->layers = {"Default"};
    spots = &world->CreateObject("Spots");
  }

  // A solid block the bake carves out of the floor.
  void AddBlock(const glm::vec3& centre, const glm::vec3& size) {
    GameObject& block = world->CreateObject("Block");
    block.transform().SetPosition(centre);
    block.AddComponent<physics::BoxCollider>()->size = size;
  }
  void AddSpot(const glm::vec3& p) {
    world->CreateObject("Spot", &spots->transform()).transform().SetPosition(p);
  }
  // An animal built as the deer template builds it: an agent moving it straight (no capsule) and a
  // trigger sphere of `sense` metres, its sense of the hero.
  AnimalBehaviour& AddAnimal(const glm::vec3& p, float sense = 6.f) {
    GameObject& deer = world->CreateObject("Deer");
    deer.transform().SetPosition(p);
    deer.AddComponent<navigation::NavMeshAgent>()->stoppingDistance = 0.3f;
    auto* trigger = deer.AddComponent<physics::SphereCollider>();
    trigger->radius = sense;
    trigger->isTrigger = true;
    auto* animal = deer.AddComponent<AnimalBehaviour>();
    animal->PointsArray = ObjectRef(spots);
    return *animal;
  }
  void PutHero(const glm::vec3& p) {
    hero->transform().SetPosition(p);
    Step(1);
  }

  GameObject* spots = nullptr;
};

// Two spots 8 m apart: the animal walks at its walking pace, grazes standing still on arrival, and
// because a spot drawn while standing on it is replaced, it goes back and forth between the two.
// It draws from its own generator, so a herd does not change what the rest of a level draws.
// Two waypoints 8 m apart: the animal walks at its walking pace and never stops, because a
// waypoint drawn while it stands within 2 m of it is replaced on the next frame. It draws from its
// own generator, so a herd does not change what the rest of a level draws.
TEST_F(AnimalTest, WalksOnBetweenWaypointsWithoutStopping) {
  AddSpot({-4, 0, 4});
  AddSpot({4, 0, 4});
  AnimalBehaviour& deer = AddAnimal({-4, 0, 4});
  Transform& t = deer.transform();
  const uint64_t draws = Random::StateFingerprint();
  std::vector<bool> visited(2, false);
  float fastest = 0.f, stoodFor = 0.f, longestStand = 0.f;
  glm::vec3 last = t.position();
  for (int frame = 0; frame < 60 * 70; ++frame) {
    Step(1);
    const float speed = Flat(t.position(), last) * 60.f;
    last = t.position();
    ASSERT_EQ(deer.mode(), Mode::Walking);
    ASSERT_LT(Flat(deer.point()->transform().position(), t.position()), 8.5f);
    fastest = std::max(fastest, speed);
    stoodFor = speed < 0.01f ? stoodFor + 1.f / 60.f : 0.f;
    longestStand = std::max(longestStand, stoodFor);
    if (Flat(t.position(), {4, 0, 4}) < 2.f) visited[1] = true;
    if (Flat(t.position(), {-4, 0, 4}) < 2.f && visited[1]) visited[0] = true;
  }
  EXPECT_TRUE(visited[0] && visited[1]) << "went to the far waypoint and back";
  EXPECT_GT(fastest, 0.3f);
  EXPECT_LE(fastest, AnimalBehaviour::kWalkSpeed + 0.05f);
  EXPECT_LT(longestStand, 0.5f) << "it walks straight on";
  EXPECT_EQ(Random::StateFingerprint(), draws) << "its draws are its own: the game's stream is untouched";
}

// The hero walks into the trigger volume between the animal and its waypoint: it runs at its
// running pace on to the same waypoint (past him, not away from him), and walks again once he has
// left the volume. Someone else in the volume, or the hero outside it but near, changes nothing.
TEST_F(AnimalTest, TheHeroInsideItsTriggerVolumeMakesItRunOnToItsWaypoint) {
  AddSpot({0, 0, 12});
  AnimalBehaviour& deer = AddAnimal({0, 0, -6}, 4.f);
  StepSeconds(1);
  ASSERT_EQ(deer.point()->transform().position().z, 12.f);
  AddNpc("Bandit", deer.transform().position() + glm::vec3(1.5f, 0, 0));
  PutHero(deer.transform().position() + glm::vec3(-5.f, 0, 0));  // near, but outside its 4 m
  StepSeconds(0.5f);
  EXPECT_EQ(deer.mode(), Mode::Walking) << "a bandit inside and the hero outside: it walks";

  PutHero(deer.transform().position() + glm::vec3(0, 0, 2.f));  // inside, and in its way
  StepSeconds(0.2f);
  ASSERT_EQ(deer.mode(), Mode::Running);
  EXPECT_EQ(deer.point()->transform().position().z, 12.f) << "the waypoint stays";
  const glm::vec3 from = deer.transform().position();
  StepSeconds(1.f);
  const glm::vec3 to = deer.transform().position();
  EXPECT_GT(to.z - from.z, 2.f) << "on towards its waypoint, at its running pace";
  EXPECT_LE(Flat(to, from), AnimalBehaviour::kRunSpeed * 1.05f);

  PutHero({-15, 0, -15});  // gone
  StepSeconds(0.2f);
  EXPECT_EQ(deer.mode(), Mode::Walking);
}

// A waypoint inside a block (off the mesh) is walked to from the nearest ground, and the animal
// then goes on rather than standing at the block for good.
TEST_F(AnimalTest, AWaypointOffTheMeshIsApproachedFromTheNearestGround) {
  AddBlock({6, 1, 0}, {3, 2, 3});
  AddSpot({6, 0, 0});
  AddSpot({-6, 0, 0});
  AnimalBehaviour& deer = AddAnimal({-2, 0, 0});
  bool besideBlock = false, backWest = false;
  for (int i = 0; i < 60 * 90 && !(besideBlock && backWest); ++i) {
    Step(1);
    const glm::vec3 p = deer.transform().position();
    ASSERT_FALSE(std::abs(p.x - 6.f) < 1.5f && std::abs(p.z) < 1.5f) << "inside the block";
    if (Flat(p, {6, 0, 0}) < 3.5f) besideBlock = true;
    if (besideBlock && p.x < -3.f) backWest = true;
  }
  EXPECT_TRUE(besideBlock);
  EXPECT_TRUE(backWest) << "it walked on from beside the block";
}

}  // namespace
}  // namespace bf::test
