/*
 * Drops, pushes and teleports bodies in a PhysicsWorld and checks the pose and velocity read back
 * afterwards. Each test builds its own world, so no state passes between them, and addresses a
 * body by the BodyId its add call returned. Sixty steps of kFixedStep make one second: the impulse
 * test expects a body at 2 m/s to cover 2 m in them.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "scene_builders.h"

namespace bf::physics {
namespace {

using testing::AddFloor;
using testing::BoxBody;

struct RestCase {
  const char* name;
  Shape shape;
  float restingHeight;  // of the body's origin above the floor
};

class RestTest : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestTest, FallingBodyComesToRestOnTheFloor) {
  PhysicsWorld world;
  AddFloor(world);
  RigidBodyDesc desc;
  desc.shape = GetParam().shape;
  desc.pose.position = {0.0f, 3.0f, 0.0f};
  const BodyId body = world.AddRigidBody(desc);
  // Four seconds: the box falls 2.5 m in about 0.7 s, and the rest lets it settle before the speed
  // check.
  for (int i = 0; i < 240; ++i) world.Step(PhysicsWorld::kFixedStep);
  EXPECT_NEAR(world.GetPose(body)->position.y, GetParam().restingHeight, 0.03f);
  EXPECT_LT(glm::length(*world.LinearVelocity(body)), 0.05f);
}

// A capsule takes its radius, then its full height with both caps, so 0.3 and 1.0 rest at 1.0 / 2
// = 0.5.
INSTANTIATE_TEST_SUITE_P(Rigid, RestTest,
                         ::testing::Values(RestCase{"Box", BoxShape{glm::vec3(0.5f)}, 0.5f},
                                           RestCase{"Sphere", SphereShape{0.3f}, 0.3f},
                                           RestCase{"UprightCapsule", CapsuleShape{0.3f, 1.0f}, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBody, ImpulseChangesVelocityByImpulseOverMass) {
  PhysicsWorld world;
  world.SetGravity({0.0f, 0.0f, 0.0f});
  const BodyId body = world.AddRigidBody(BoxBody({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f));
  ASSERT_TRUE(world.ApplyImpulse(body, {4.0f, 0.0f, -1.0f}));
  // Read before any step, so the impulse must act at once: (4, 0, -1) / 2 kg = (2, 0, -0.5), which
  // floats hold exactly.
  EXPECT_EQ(*world.LinearVelocity(body), glm::vec3(2.0f, 0.0f, -0.5f));
  for (int i = 0; i < 60; ++i) world.Step(PhysicsWorld::kFixedStep);
  EXPECT_NEAR(world.GetPose(body)->position.x, 2.0f, 1e-3f);
  EXPECT_NEAR(world.GetPose(body)->position.z, -0.5f, 1e-3f);
}

TEST(RigidBody, ImpulseWakesASleepingBody) {
  PhysicsWorld world;
  AddFloor(world);
  const BodyId body = world.AddRigidBody(BoxBody({0.0f, 0.5f, 0.0f}));
  for (int i = 0; i < 300; ++i) world.Step(PhysicsWorld::kFixedStep);  // long enough to fall asleep
  world.ApplyImpulse(body, {0.0f, 5.0f, 0.0f});
  world.Step(PhysicsWorld::kFixedStep);
  // An impulse of 5 on 1 kg gives 5 m/s, about 0.08 m in one step after gravity, so y is near
  // 0.58; a body still asleep would stay at 0.5.
  EXPECT_GT(world.GetPose(body)->position.y, 0.55f);
}

TEST(RigidBody, KinematicBodyIgnoresGravityAndImpulses) {
  PhysicsWorld world;
  RigidBodyDesc desc = BoxBody({0.0f, 2.0f, 0.0f});
  desc.kinematic = true;
  const BodyId body = world.AddRigidBody(desc);
  EXPECT_FALSE(world.ApplyImpulse(body, {0.0f, 10.0f, 0.0f}));
  for (int i = 0; i < 30; ++i) world.Step(PhysicsWorld::kFixedStep);
  EXPECT_EQ(world.GetPose(body)->position, glm::vec3(0.0f, 2.0f, 0.0f));
}

TEST(RigidBody, KinematicBodyPushesDynamicOnes) {
  PhysicsWorld world;
  world.SetGravity({0.0f, 0.0f, 0.0f});
  RigidBodyDesc pusher = BoxBody({0.0f, 0.0f, 0.0f});
  pusher.kinematic = true;
  const BodyId kinematic = world.AddRigidBody(pusher);
  const BodyId ball = world.AddRigidBody(BoxBody({1.2f, 0.0f, 0.0f}, 0.25f));
  for (int i = 1; i <= 30; ++i) {
    // The gap between the faces is 0.95 - 0.5 = 0.45 m, so contact comes around the ninth move.
    // The last one puts the pusher's front at x = 2.0.
    world.SetPose(kinematic, {{0.05f * static_cast<float>(i), 0.0f, 0.0f}});
    world.Step(PhysicsWorld::kFixedStep);
  }
  EXPECT_GT(world.GetPose(ball)->position.x, 1.5f);
}

struct LayerCase {
  const char* name;
  bool collide;
  bool restsOnFloor;
};

class LayerCollisionTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerCollisionTest, MatrixDecidesWhetherABodyLandsOrFallsThrough) {
  PhysicsWorld world;
  AddFloor(world, 0.0f, 50.0f, /*layer=*/4);
  const BodyId body = world.AddRigidBody(BoxBody({0.0f, 2.0f, 0.0f}, 0.5f, 1.0f, /*layer=*/7));
  // Changed after both bodies exist: the matrix must apply to bodies already in the world.
  world.SetLayerCollision(7, 4, GetParam().collide);
  // Set as (7, 4) but read as (4, 7): the matrix must be symmetric.
  EXPECT_EQ(world.LayersCollide(4, 7), GetParam().collide);
  // Two seconds suit both outcomes: landing takes about 0.55 s, while free fall covers some 19 m.
  for (int i = 0; i < 120; ++i) world.Step(PhysicsWorld::kFixedStep);
  const float y = world.GetPose(body)->position.y;
  if (GetParam().restsOnFloor) {
    EXPECT_NEAR(y, 0.5f, 0.03f);
  } else {
    EXPECT_LT(y, -2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Rigid, LayerCollisionTest,
                         ::testing::Values(LayerCase{"Collide", true, true},
                                           LayerCase{"PassThrough", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBody, SetPoseTeleportsAndNormalisesRotation) {
  PhysicsWorld world;
  world.SetGravity({0.0f, 0.0f, 0.0f});
  const BodyId body = world.AddRigidBody(BoxBody({0.0f, 0.0f, 0.0f}));
  // glm::quat takes w first, so this is the identity scaled by 2, and only normalising brings w
  // back to 1.
  ASSERT_TRUE(world.SetPose(body, {{1.0f, 2.0f, 3.0f}, glm::quat(2.0f, 0.0f, 0.0f, 0.0f)}));
  const Pose pose = *world.GetPose(body);
  EXPECT_EQ(pose.position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_NEAR(pose.rotation.w, 1.0f, 1e-6f);
  EXPECT_EQ(world.OverlapSphere({1.0f, 2.0f, 3.0f}, 0.1f), std::vector<BodyId>{body})
      << "queries see the new pose";
}

}  // namespace
}  // namespace bf::physics
