// Scene queries by layer mask over scene objects, and the layer names they are built from.
#include <gtest/gtest.h>

#include <algorithm>

#include "bf/physics/scene/collider.h"
#include "bf/physics/scene/layer_mask.h"
#include "bf/physics/scene/physics.h"
#include "physics_scene.h"

namespace bf::test {
namespace {

using physics::LayerMask;
using physics::Physics;
using physics::QueryTriggers;
using Strings = std::vector<std::string>;

Strings Names(const std::vector<physics::Collider*>& colliders) {
  Strings names;
  for (const physics::Collider* c : colliders) names.push_back(c->gameObject().name());
  return names;
}

TEST(PhysicsLayers, NamesAndMasksFollowTheProjectLayerTable) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), 3);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 7);
  EXPECT_EQ(LayerMask::NameToLayer("Minimap"), 11);
  EXPECT_EQ(LayerMask::NameToLayer("enemy"), -1) << "names are exact";
  EXPECT_EQ(LayerMask::LayerToName(8), "Friend");
  EXPECT_EQ(LayerMask::LayerToName(20), "");
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Friend"}), (1u << 7) | (1u << 8));
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "NoSuchLayer"}), 1u << 7);
}

class PhysicsQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    // Around the origin: an enemy, a friend, a rock and an enemy's trigger volume; one enemy far away.
    scene.Box(scene.Object("Goblin", {1.0f, 0.0f, 0.0f}, "Enemy"), glm::vec3(0.5f));
    scene.Sphere(scene.Object("Ally", {-1.0f, 0.0f, 0.0f}, "Friend"), 0.3f);
    scene.Box(scene.Object("Rock", {0.0f, 0.0f, 1.5f}), glm::vec3(1.0f));
    scene.Sphere(scene.Object("GoblinSight", {0.0f, 0.0f, -1.0f}, "Enemy"), 0.5f, true);
    scene.Box(scene.Object("FarGoblin", {10.0f, 0.0f, 0.0f}, "Enemy"), glm::vec3(0.5f));
  }
  PhysicsScene scene;
};

TEST_F(PhysicsQueries, OverlapSphereKeepsToTheMaskAndTheTriggerChoice) {
  struct Case {
    std::uint32_t mask;
    QueryTriggers triggers;
    Strings expected;
  };
  const Case cases[] = {
      {LayerMask::GetMask({"Enemy"}), QueryTriggers::kCollide, {"Goblin", "GoblinSight"}},
      {LayerMask::GetMask({"Enemy"}), QueryTriggers::kIgnore, {"Goblin"}},
      {LayerMask::GetMask({"Enemy", "Friend"}), QueryTriggers::kIgnore, {"Goblin", "Ally"}},
      {physics::kAllLayers, QueryTriggers::kCollide, {"Goblin", "Ally", "Rock", "GoblinSight"}},
      {0u, QueryTriggers::kCollide, {}},
  };
  // No frame has run: the query itself brings the new colliders in.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask);
    EXPECT_EQ(Names(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 2.0f, c.mask, c.triggers)), c.expected);
  }
}

TEST_F(PhysicsQueries, OverlapSphereSeesMovesAndDisabledCollidersAtOnce) {
  const std::uint32_t enemies = LayerMask::GetMask({"Enemy"});
  scene.Frames(1);
  scene.world().Find("FarGoblin")->transform().SetPosition({0.0f, 0.0f, 0.5f});
  scene.world().Find("Goblin")->GetComponent<physics::Collider>()->SetEnabled(false);
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 2.0f, enemies, QueryTriggers::kIgnore)), (Strings{"FarGoblin"}));
  scene.world().Find("FarGoblin")->SetActive(false);
  EXPECT_TRUE(Physics::OverlapSphere({}, 2.0f, enemies, QueryTriggers::kIgnore).empty());
}

TEST_F(PhysicsQueries, RaycastReportsTheObjectPointAndNormal) {
  // From the left along +X at the height of the goblin: the ally (a sphere) is met first.
  auto hit = Physics::Raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Ally");
  EXPECT_NEAR(hit->point.x, -1.3f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit->distance, 3.7f, 1e-3f);

  hit = Physics::Raycast({-5.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 100.0f, LayerMask::GetMask({"Enemy"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Goblin");
  EXPECT_NEAR(hit->point.x, 0.75f, 1e-3f);
  EXPECT_EQ(hit->collider, scene.world().Find("Goblin")->GetComponent<physics::Collider>());

  EXPECT_FALSE(Physics::Raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.0f)) << "too short to reach";
  EXPECT_FALSE(Physics::Raycast({-5.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f)) << "passes above all";
}

}  // namespace
}  // namespace bf::test
