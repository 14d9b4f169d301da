// The closed world: characters stay inside the level's rectangle and are put back on the ground
// when they drop below the world.
#include "fixture.h"

#include "world/world_bounds.h"

#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/rigidbody.h"
#include "bf/physics/scene/sphere_collider.h"

namespace bf::test {
namespace {

using namespace bf::game;

class WorldBoundsTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    GameObject& area = world->CreateObject("Area");
    area.transform().SetPosition({5, 0, -5});
    bounds = area.AddComponent<WorldBounds>();
    bounds->halfExtents = {10, 6};
  }
  WorldBounds* bounds = nullptr;
};

TEST_F(WorldBoundsTest, RunningStraightStopsAtTheEdge) {
  GameObject& npc = AddNpc("Bandit", {8, 0, -3});
  stick->SetValue(1, 0);  // the hero faces +Z; the stick's X turns him, so he runs an arc
  StepSeconds(3);
  stick->SetValue(0, 1);
  StepSeconds(20);
  const glm::vec3 p = hero->transform().position();
  EXPECT_GE(p.x, -5.f - 1e-3f);
  EXPECT_LE(p.x, 15.f + 1e-3f);
  EXPECT_GE(p.z, -11.f - 1e-3f);
  EXPECT_LE(p.z, 1.f + 1e-3f);
  EXPECT_GT(p.y, -0.5f);
  // One of the borders is where the hero ended: he ran into it.
  const bool atBorder = std::abs(p.x + 5.f) < 0.1f || std::abs(p.x - 15.f) < 0.1f ||
                        std::abs(p.z + 11.f) < 0.1f || std::abs(p.z - 1.f) < 0.1f;
  EXPECT_TRUE(atBorder) << p.x << ", " << p.z;
  // A character standing inside is left where it is.
  EXPECT_NEAR(npc.transform().position().x, 8.f, 1e-3f);
  EXPECT_NEAR(npc.transform().position().z, -3.f, 1e-3f);
}

TEST_F(WorldBoundsTest, WhatFallsBelowIsPutBackOnTheGroundAndStaysThere) {
  GameObject& npc = AddNpc("Bandit", {2, 0, -4});
  Step(5);
  npc.transform().SetPosition({40, -30, -4});  // through the floor and out beyond the edge
  Step(1);
  glm::vec3 p = npc.transform().position();
  EXPECT_NEAR(p.x, 15.f, 1e-3f);
  EXPECT_GT(p.y, -0.5f);
  StepSeconds(2);  // it lands and stays on the ground rather than falling again
  p = npc.transform().position();
  EXPECT_GT(p.y, -0.3f);
  EXPECT_LT(p.y, 0.5f);
}

TEST_F(WorldBoundsTest, AStoneThroughTheFloorComesBackAtRestInside) {
  GameObject& stone = world->CreateObject("Stone");
  stone.transform().SetPosition({30, -40, -4});  // fallen far below, outside the rectangle
  stone.AddComponent<physics::SphereCollider>()->radius = 0.2f;
  auto* body = stone.AddComponent<physics::Rigidbody>();
  Step(1);
  glm::vec3 p = stone.transform().position();
  EXPECT_NEAR(p.x, 15.f - bounds->inset, 1e-3f) << "just inside the edge";
  EXPECT_GT(p.y, -0.5f);
  StepSeconds(2);  // it settles on the slab instead of carrying its fall speed through it
  p = stone.transform().position();
  EXPECT_GT(p.y, -0.1f);
  EXPECT_LT(p.y, 0.5f);
  EXPECT_LT(std::abs(body->velocity().y), 0.5f);
}

TEST_F(WorldBoundsTest, AWeaponThatLandsOutsideIsPutBackOnTheGroundJustInside) {
  // A block thrown hard over the east edge (x = 15): it lands and slides to rest out there.
  GameObject& block = world->CreateObject("Log");
  block.transform().SetPosition({12, 1, -5});
  block.AddComponent<physics::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
  auto* body = block.AddComponent<physics::Rigidbody>();
  body->SetVelocity({9, 3, 0});
  StepSeconds(0.5f);
  EXPECT_GT(block.transform().position().x, 15.5f) << "it may fly out over the edge";
  StepSeconds(4);
  const glm::vec3 p = block.transform().position();
  EXPECT_LE(p.x, 15.f - 0.5f) << "back inside, off the edge";
  EXPECT_NEAR(p.z, -5.f, 0.5f) << "where it went out";
  EXPECT_GT(p.y, 0.f);
  EXPECT_LT(p.y, 0.5f) << "on the ground";
  EXPECT_LT(glm::length(body->velocity()), 0.5f);
  // One that lands inside stays where it lands.
  block.transform().SetPosition({8, 1, -8});
  body->SetVelocity({1, 0, 0});
  StepSeconds(3);
  EXPECT_GT(block.transform().position().x, 8.3f);
  EXPECT_NEAR(block.transform().position().z, -8.f, 0.3f);
}

TEST(WorldBoundsConfine, ClampsEachAxisAndLiftsOnlyBelowTheLimit) {
  WorldBounds b;
  b.halfExtents = {4, 2};
  b.fallLimit = -10.f;
  b.groundHeight = 0.5f;
  const glm::vec3 c{1, 0, 1};
  struct Case {
    glm::vec3 in, out;
  };
  for (const Case& k : {Case{{0, 3, 0}, {0, 3, 0}}, Case{{9, 0, 0}, {5, 0, 0}}, Case{{-9, 0, 7}, {-3, 0, 3}},
                        Case{{0, -9.9f, -5}, {0, -9.9f, -1}}, Case{{2, -11, 2}, {2, 0.5f, 2}}}) {
    const glm::vec3 got = b.Confine(k.in, c);
    EXPECT_NEAR(got.x, k.out.x, 1e-5f);
    EXPECT_NEAR(got.y, k.out.y, 1e-5f);
    EXPECT_NEAR(got.z, k.out.z, 1e-5f);
  }
}

}  // namespace
}  // namespace bf::test
