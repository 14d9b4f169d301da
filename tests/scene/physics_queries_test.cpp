// Scene queries by layer mask over scene objects, and the layer names they are built from.
#include <gtest/gtest.h>

#include <algorithm>

#include "bf/physics/scene/character_controller.h"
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

// Keeps the order and any duplicates the query returned, so comparing the result with a list also
// checks both of those.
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
  // A layer without a name gives an empty string rather than an error.
  EXPECT_EQ(LayerMask::LayerToName(20), "");
  // Layer n is bit n of the mask, so layers 7 and 8 give 128 + 256 = 384.
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Friend"}), (1u << 7) | (1u << 8));
  // An unknown name adds no bit and leaves the rest of the mask intact.
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "NoSuchLayer"}), 1u << 7);
}

class PhysicsQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    // Around the origin: an enemy, a friend, a rock and an enemy's trigger volume; one enemy far away.
    scene.Box(scene.Object("Goblin", {1.0f, 0.0f, 0.0f}, "Enemy"), glm::vec3(0.5f));
    scene.Sphere(scene.Object("Ally", {-1.0f, 0.0f, 0.0f}, "Friend"), 0.3f);
    scene.Box(scene.Object("Rock", {0.0f, 0.0f, 1.5f}), glm::vec3(1.0f));
    // The last argument makes it a trigger, so whether it is found depends on the trigger choice
    // as well as on its Enemy layer.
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
  // The expected names are in the order SetUp creates the objects, not by distance or layer, and
  // the comparison is sensitive to that order. A mask of 0 matches nothing.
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
  // No frame runs between these changes and the queries, so each query has to pick up the new
  // state itself.
  scene.world().Find("FarGoblin")->transform().SetPosition({0.0f, 0.0f, 0.5f});
  scene.world().Find("Goblin")->GetComponent<physics::Collider>()->SetEnabled(false);
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 2.0f, enemies, QueryTriggers::kIgnore)), (Strings{"FarGoblin"}));
  // The first query covered a disabled collider; this one covers a whole object switched off.
  // GoblinSight is also in range, but triggers are ignored here, so nothing is left to find.
  scene.world().Find("FarGoblin")->SetActive(false);
  EXPECT_TRUE(Physics::OverlapSphere({}, 2.0f, enemies, QueryTriggers::kIgnore).empty());
}

TEST(PhysicsQueriesAfterMoves, QueriesBetweenCharacterMovesSeeEveryCollider) {
  PhysicsScene scene;
  // A walker carrying a trigger aura, a walker alone, and a crate moved by hand; nothing in the way.
  GameObject& walker = scene.Object("Walker", {0.0f, 0.0f, 0.0f});
  walker.AddComponent<physics::CharacterController>();
  // Made a child of the walker, so moving the walker moves the aura's collider although nothing
  // touches the aura directly.
  GameObject& aura = scene.world().CreateObject("Aura", &walker.transform());
  scene.Sphere(aura, 0.5f, true);
  GameObject& loner = scene.Object("Loner", {20.0f, 0.0f, 0.0f});
  auto* lonerBody = loner.AddComponent<physics::CharacterController>();
  GameObject& crate = scene.Object("Crate", {40.0f, 0.0f, 0.0f});
  scene.Box(crate, glm::vec3(1.0f));
  scene.Frames(1);
  // Sorts the names so the expectations depend only on which colliders are found, not on the order
  // of the query.
  const auto near = [](glm::vec3 at) {
    Strings names = Names(Physics::OverlapSphere(at, 1.0f, physics::kAllLayers, QueryTriggers::kCollide));
    std::sort(names.begin(), names.end());
    return names;
  };

  // Move takes effect at once, with no frame run afterwards. The query must find both the capsule
  // and the child's trigger at the new place, and neither at the old one.
  walker.GetComponent<physics::CharacterController>()->Move({5.0f, 0.0f, 0.0f});
  EXPECT_EQ(near({5.0f, 0.0f, 0.0f}), (Strings{"Aura", "Walker"})) << "the aura goes with its walker";
  EXPECT_EQ(near({0.0f, 0.0f, 0.0f}), Strings{});
  lonerBody->Move({0.0f, 0.0f, 5.0f});
  EXPECT_EQ(near({20.0f, 0.0f, 5.0f}), Strings{"Loner"});
  // A hand-made move before a character's must not be taken for part of it.
  crate.transform().SetPosition({30.0f, 0.0f, 0.0f});
  // Moving the character writes transforms too. If that bookkeeping marked all earlier changes as
  // handled, the crate's body would stay at x = 40 and the next query would miss it.
  lonerBody->Move({0.0f, 0.0f, 5.0f});
  EXPECT_EQ(near({30.0f, 0.0f, 0.0f}), Strings{"Crate"});
  // The second 5 m adds to the first, which puts the walker at z = 10.
  EXPECT_EQ(near({20.0f, 0.0f, 10.0f}), Strings{"Loner"});
}

TEST_F(PhysicsQueries, RaycastReportsTheObjectPointAndNormal) {
  // From the left along +X at the height of the goblin: the ally (a sphere) is met first.
  auto hit = Physics::Raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Ally");
  // The ally's centre is at -1 and its radius is 0.3, so the ray touches it at -1.3, which is 3.7
  // m from the start at -5.
  EXPECT_NEAR(hit->point.x, -1.3f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit->distance, 3.7f, 1e-3f);

  // The direction has length 2 here, so the hit must not depend on it being normalised. The mask
  // lets the ray pass the ally and reach the goblin's near face at 1 - 0.25 = 0.75.
  hit = Physics::Raycast({-5.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 100.0f, LayerMask::GetMask({"Enemy"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Goblin");
  EXPECT_NEAR(hit->point.x, 0.75f, 1e-3f);
  EXPECT_EQ(hit->collider, scene.world().Find("Goblin")->GetComponent<physics::Collider>());

  // A 3 m ray ends at x = -2, 0.7 m short of the ally's surface.
  EXPECT_FALSE(Physics::Raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.0f)) << "too short to reach";
  EXPECT_FALSE(Physics::Raycast({-5.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f)) << "passes above all";
}

}  // namespace
}  // namespace bf::test
