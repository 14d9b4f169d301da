// The wandering animals: grazing between spots on the navigation mesh, the run from the hero (when
// it starts, which way it goes, what happens at the level's edge) and spots off the mesh.
#include "fixture.h"

#include "bf/core/random.h"
#include "bf/navigation/scene/nav_mesh_agent.h"
#include "bf/navigation/scene/nav_mesh_surface.h"
#include "bf/physics/scene/box_collider.h"
#include "world/animal_behaviour.h"
#include "world/world_bounds.h"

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
  // An animal built as the deer template builds it: an agent moving it straight (no capsule).
  AnimalBehaviour& AddAnimal(const glm::vec3& p, float grazeMin = 3.f, float grazeMax = 3.f) {
    GameObject& deer = world->CreateObject("Deer");
    deer.transform().SetPosition(p);
    deer.AddComponent<navigation::NavMeshAgent>()->stoppingDistance = 0.3f;
    auto* animal = deer.AddComponent<AnimalBehaviour>();
    animal->PointsArray = ObjectRef(spots);
    animal->grazeMin = grazeMin;
    animal->grazeMax = grazeMax;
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
TEST_F(AnimalTest, WalksBetweenSpotsAndGrazesStillOnArrival) {
  AddSpot({-4, 0, 4});
  AddSpot({4, 0, 4});
  AnimalBehaviour& deer = AddAnimal({-4, 0, 4});
  Transform& t = deer.transform();
  const uint64_t draws = Random::StateFingerprint();
  std::vector<bool> visited(2, false);
  float fastestWalk = 0.f, fastestGraze = 0.f, grazedFor = 0.f, longestGraze = 0.f;
  glm::vec3 last = t.position();
  for (int frame = 0; frame < 60 * 70; ++frame) {
    Step(1);
    const float speed = Flat(t.position(), last) * 60.f;
    last = t.position();
    if (deer.mode() == Mode::Walking) {
      fastestWalk = std::max(fastestWalk, speed);
      grazedFor = 0.f;
    } else {
      ASSERT_EQ(deer.mode(), Mode::Grazing);
      if (grazedFor > 0.2f) fastestGraze = std::max(fastestGraze, speed);  // after braking
      grazedFor += 1.f / 60.f;
      longestGraze = std::max(longestGraze, grazedFor);
      visited[t.position().x > 0.f ? 1 : 0] = true;
    }
  }
  EXPECT_TRUE(visited[0] && visited[1]) << "grazed at both spots";
  EXPECT_GT(fastestWalk, 0.3f);
  EXPECT_LE(fastestWalk, AnimalBehaviour::kWalkSpeed + 0.05f);
  EXPECT_LT(fastestGraze, 0.01f) << "grazing, it stands";
  EXPECT_NEAR(longestGraze, 3.f, 0.1f);
  EXPECT_EQ(Random::StateFingerprint(), draws) << "its draws are its own: the game's stream is untouched";
}

// The hero within the 6 m wariness radius, on each side: the animal runs straight away from him
// at its running pace. Just outside, or another character close, changes nothing.
TEST_F(AnimalTest, RunsAwayFromTheHeroOnlyWithinItsWariness) {
  AddSpot({0, 0, 0});
  AnimalBehaviour& deer = AddAnimal({0, 0, 0}, 30.f, 30.f);  // grazes on its spot
  StepSeconds(1);
  ASSERT_EQ(deer.mode(), Mode::Grazing);
  const glm::vec3 home = deer.transform().position();

  GameObject& bandit = AddNpc("Bandit", {0, 0, 2.5f});
  StepSeconds(1);
  EXPECT_EQ(deer.mode(), Mode::Grazing) << "an enemy close by does not startle it";
  world->Remove(bandit);
  PutHero({0, 0, -6.3f});
  StepSeconds(1);
  EXPECT_EQ(deer.mode(), Mode::Grazing) << "the hero just outside";
  EXPECT_LT(Flat(deer.transform().position(), home), 0.1f);

  struct Case {
    glm::vec3 hero;
    const char* side;
  };
  for (const Case& c : {Case{{0, 0, -4}, "south"}, Case{{4, 0, 0}, "east"}, Case{{0, 0, 4}, "north"},
                        Case{{-3, 0, -3}, "south-west"}}) {
    SCOPED_TRACE(c.side);
    deer.gameObject().GetComponent<navigation::NavMeshAgent>()->Warp(home);
    PutHero({0, 0, -18});
    StepSeconds(0.5f);
    PutHero(c.hero);
    ASSERT_EQ(deer.mode(), Mode::Running);
    const glm::vec3 from = deer.transform().position();
    StepSeconds(1.f);  // before it is out of reach and calms down
    const glm::vec3 moved = deer.transform().position() - from;
    const glm::vec3 away = glm::normalize(glm::vec3(from.x - c.hero.x, 0, from.z - c.hero.z));
    EXPECT_GT(glm::length(glm::vec2(moved.x, moved.z)), 1.8f) << "a run, not a walk";
    EXPECT_LT(glm::length(glm::vec2(moved.x, moved.z)), AnimalBehaviour::kRunSpeed + 0.05f);
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(moved.x, 0, moved.z)), away), 0.9f) << "straight away";
  }
  // The hero gone: it calms down and walks back to its spot (to graze there again).
  PutHero({0, 0, -18});
  StepSeconds(0.2f);
  EXPECT_NE(deer.mode(), Mode::Running);
  EXPECT_LE(deer.gameObject().GetComponent<navigation::NavMeshAgent>()->speed, AnimalBehaviour::kWalkSpeed);
}

// Cornered against the level's edge (the straight way out leaves the playable area) or against a
// wall (the straight way is off the mesh), it turns aside, keeps inside and still gets away.
TEST_F(AnimalTest, CorneredItTurnsAsideAndStaysInside) {
  GameObject& area = world->CreateObject("Area");
  auto* bounds = area.AddComponent<game::WorldBounds>();
  bounds->halfExtents = {12, 12};
  AddBlock({-6, 1, 11}, {12, 2, 2});  // a wall across the north-west, inside the bounds
  AddSpot({6, 0, 6});
  struct Case {
    glm::vec3 deer, hero;
    const char* where;
  };
  for (const Case& c :
       {Case{{10, 0, 0}, {6, 0, 0}, "at the east edge"}, Case{{-6, 0, 9}, {-6, 0, 5.5f}, "against the wall"},
        Case{{10.5f, 0, 10.5f}, {7, 0, 7}, "in the corner"}}) {
    SCOPED_TRACE(c.where);
    AnimalBehaviour& deer = AddAnimal(c.deer, 30.f, 30.f);
    Step(2);
    PutHero(c.hero);
    ASSERT_EQ(deer.mode(), Mode::Running);
    float farthestOut = 0.f;
    for (int i = 0; i < 240; ++i) {
      Step(1);
      const glm::vec3 p = deer.transform().position();
      farthestOut = std::max({farthestOut, std::abs(p.x) - 12.f, std::abs(p.z) - 12.f});
      EXPECT_FALSE(p.x < 0.f && p.z > 10.f) << "never inside the wall";
    }
    EXPECT_LE(farthestOut, 1e-3f);
    EXPECT_GT(Flat(deer.transform().position(), c.hero), Flat(c.deer, c.hero) + 1.f) << "got away";
    world->Remove(deer.gameObject());
    PutHero({0, 0, -18});
  }
}

// A spot inside a solid block: the animal makes for the nearest ground beside it, grazes there and
// never walks into the block.
TEST_F(AnimalTest, ASpotOffTheMeshIsApproachedFromTheNearestGround) {
  AddBlock({6, 1, 0}, {3, 2, 3});
  AddSpot({6, 0, 0});
  AnimalBehaviour& deer = AddAnimal({-2, 0, 0});
  bool grazed = false;
  for (int i = 0; i < 60 * 30 && !grazed; ++i) {
    Step(1);
    const glm::vec3 p = deer.transform().position();
    ASSERT_FALSE(std::abs(p.x - 6.f) < 1.5f && std::abs(p.z) < 1.5f) << "inside the block";
    grazed = deer.mode() == Mode::Grazing;
  }
  EXPECT_TRUE(grazed);
  EXPECT_LT(Flat(deer.transform().position(), {6, 0, 0}), 3.5f) << "beside the block";
}

}  // namespace
}  // namespace bf::test
