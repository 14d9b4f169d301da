/*
 * Checks the rules of PhysicsWorld as a whole: which ids it accepts, how it turns elapsed time
 * into steps, whether a run repeats bit for bit, and which descriptions it refuses. A call with a
 * stale id reports failure through its return value, whereas a bad description or layer setting
 * throws std::invalid_argument. RunScene builds and plays a scene from nothing, so that two calls
 * can be compared, and the BadDescTest cases each hand an empty world to a callback that tries to
 * add one bad body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "scene_builders.h"

namespace bf::physics {
namespace {

using testing::AddFloor;
using testing::BoxBody;

TEST(World, StaleIdsAreRejectedAndNeverReachTheSlotsNewBody) {
  PhysicsWorld world;
  world.SetGravity({0.0f, 0.0f, 0.0f});
  const BodyId old = world.AddRigidBody(BoxBody({0.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(world.RemoveBody(old));
  const BodyId fresh = world.AddRigidBody(BoxBody({5.0f, 0.0f, 0.0f}));
  ASSERT_EQ(fresh.index, old.index) << "the test needs the slot to be reused";
  ASSERT_NE(fresh, old);

  // A removed body's id, a default id, and an index far beyond the single slot in use. The index
  // alone cannot reject the first, because the new body now sits in that slot.
  for (const BodyId stale : {old, BodyId{}, BodyId{999, 1}}) {
    SCOPED_TRACE(::testing::PrintToString(stale.index));
    EXPECT_FALSE(world.IsValid(stale));
    EXPECT_FALSE(world.RemoveBody(stale));
    EXPECT_FALSE(world.SetPose(stale, {{9.0f, 9.0f, 9.0f}}));
    EXPECT_FALSE(world.GetPose(stale).has_value());
    EXPECT_FALSE(world.ApplyImpulse(stale, {1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(world.SetEnabled(stale, false));
    EXPECT_FALSE(world.SetUserValue(stale, 7));
    EXPECT_FALSE(world.UserValue(stale).has_value());
    EXPECT_FALSE(world.Kind(stale).has_value());
    EXPECT_FALSE(world.MoveCharacter(stale, {1.0f, 0.0f, 0.0f}).Any());
    EXPECT_FALSE(world.IsGrounded(stale));
  }
  // A write that got through would show here: a pose of 9, a velocity of 1, a disabled body or a
  // lower count.
  EXPECT_EQ(world.GetPose(fresh)->position, glm::vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(*world.LinearVelocity(fresh), glm::vec3(0.0f));
  EXPECT_EQ(*world.IsEnabled(fresh), true);
  EXPECT_EQ(world.BodyCount(), 1u);
}

TEST(World, UserValueAndKindRoundTrip) {
  PhysicsWorld world;
  RigidBodyDesc desc = BoxBody({0.0f, 0.0f, 0.0f});
  // Uses the high 32 bits as well, so storing the value in a narrower type would be noticed.
  desc.userValue = 0xFEEDFACECAFEBEEFull;
  const BodyId body = world.AddRigidBody(desc);
  const BodyId hero = world.AddCharacter({}, {3.0f, 0.0f, 0.0f}, 2, 42);
  EXPECT_EQ(*world.UserValue(body), 0xFEEDFACECAFEBEEFull);
  EXPECT_EQ(*world.UserValue(hero), 42u);
  EXPECT_EQ(*world.Kind(body), BodyKind::kRigid);
  EXPECT_EQ(*world.Kind(hero), BodyKind::kCharacter);
  EXPECT_EQ(*world.Layer(hero), 2);
}

// Everything that moves in one scene: a tumbling stack, a character walking, a trigger watching.
std::vector<Pose> RunScene(std::vector<TriggerEvent>& events) {
  PhysicsWorld world;
  AddFloor(world);
  std::vector<BodyId> boxes;
  for (int i = 0; i < 5; ++i) {
    // Boxes 1 m high stand 1.05 m apart, leaving 5 cm gaps, each 0.1 m further along X and turned
    // 0.2 rad more. The top one starts at x = 0.4, y = 4.7.
    RigidBodyDesc desc = BoxBody({0.1f * static_cast<float>(i), 0.5f + 1.05f * static_cast<float>(i), 0.0f});
    desc.pose.rotation = glm::angleAxis(0.2f * static_cast<float>(i), glm::vec3(0.0f, 1.0f, 0.0f));
    boxes.push_back(world.AddRigidBody(desc));
  }
  world.ApplyImpulse(boxes.back(), {3.0f, 0.0f, 1.0f});
  TriggerDesc zone;
  zone.shape = BoxShape{glm::vec3(1.5f)};
  // Covers x from 0.5 to 3.5 and so reaches into the stack: the second box, turned by 0.2 rad,
  // extends to about x = 0.69 and overlaps from the start.
  zone.pose.position = {2.0f, 1.0f, 0.0f};
  world.AddTrigger(zone);
  const BodyId hero = world.AddCharacter({}, {-3.0f, 1.0f, 0.0f}, 0);
  for (int frame = 0; frame < 180; ++frame) {
    world.SimpleMove(hero, {1.5f, 0.0f, 0.2f}, 1.0f / 60.0f);
    world.Step(1.0 / 60.0);
    for (const TriggerEvent& e : world.TakeTriggerEvents()) events.push_back(e);
  }
  std::vector<Pose> poses;
  for (const BodyId id : boxes) poses.push_back(*world.GetPose(id));
  // The character goes last, so index 5 in a failure message means it.
  poses.push_back(*world.GetPose(hero));
  return poses;
}

TEST(World, SameInputsGiveBitIdenticalResults) {
  std::vector<TriggerEvent> firstEvents, secondEvents;
  const std::vector<Pose> first = RunScene(firstEvents);
  const std::vector<Pose> second = RunScene(secondEvents);
  ASSERT_EQ(first.size(), second.size());
  // Compared without a tolerance, which would hide small differences that can grow over a longer
  // run.
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position) << "body " << i;
    EXPECT_EQ(first[i].rotation, second[i].rotation) << "body " << i;
  }
  // Two empty lists would compare equal and prove nothing.
  EXPECT_FALSE(firstEvents.empty()) << "the scene should exercise the trigger";
  EXPECT_EQ(firstEvents, secondEvents);
}

TEST(World, StepAdvancesInWholeFixedSubsteps) {
  // Two half frames make exactly one substep, the same as one whole frame; a quarter frame makes none.
  PhysicsWorld halves, whole;
  const BodyId a = halves.AddRigidBody(BoxBody({0.0f, 10.0f, 0.0f}));
  const BodyId b = whole.AddRigidBody(BoxBody({0.0f, 10.0f, 0.0f}));
  halves.Step(PhysicsWorld::kFixedStep / 4.0);
  EXPECT_EQ(halves.GetPose(a)->position.y, 10.0f);
  // Brings the total to half a step, still too little; the next call completes it. Quarters and
  // halves of one floating-point number add up without rounding, so the sum is exactly kFixedStep.
  halves.Step(PhysicsWorld::kFixedStep / 4.0);
  halves.Step(PhysicsWorld::kFixedStep / 2.0);
  whole.Step(PhysicsWorld::kFixedStep);
  EXPECT_LT(halves.GetPose(a)->position.y, 10.0f);
  EXPECT_EQ(halves.GetPose(a)->position, whole.GetPose(b)->position);
}

TEST(World, GravityIsConfigurable) {
  PhysicsWorld world;
  EXPECT_EQ(world.Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
  const BodyId body = world.AddRigidBody(BoxBody({0.0f, 0.0f, 0.0f}));
  world.SetGravity({2.0f, 0.0f, 0.0f});  // applies to bodies already in the world
  for (int i = 0; i < 60; ++i) world.Step(PhysicsWorld::kFixedStep);
  EXPECT_NEAR(world.LinearVelocity(body)->x, 2.0f, 1e-3f);
}

struct BadDescCase {
  const char* name;
  std::function<void(PhysicsWorld&)> add;
  // Must occur somewhere in the exception text; the rest of the wording is free to change.
  std::string messagePart;
};

class BadDescTest : public ::testing::TestWithParam<BadDescCase> {};

TEST_P(BadDescTest, ThrowsAMessageNamingTheField) {
  PhysicsWorld world;
  try {
    GetParam().add(world);
    // FAIL returns from the test instead of throwing, so the handler below does not catch it. An
    // exception of another type escapes the handler and fails the test too.
    FAIL() << "accepted a bad description";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().messagePart), std::string::npos) << error.what();
  }
  EXPECT_EQ(world.BodyCount(), 0u);
}

// Supplies the three vertices of one triangle, so 0 to 2 are the legal indices and a case varies
// only the index list.
StaticColliderDesc MeshWith(std::vector<std::uint32_t> indices) {
  StaticColliderDesc desc;
  desc.shape = TriangleMeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, std::move(indices)};
  return desc;
}

INSTANTIATE_TEST_SUITE_P(
    World, BadDescTest,
    ::testing::Values(BadDescCase{"MeshIndexOutOfRange",
                                  [](PhysicsWorld& w) {
                                    w.AddStaticCollider(MeshWith({0, 1, 3}));
                                  },
                                  "mesh.indices[2] = 3"},
                      BadDescCase{"MeshIndicesNotTriangles",
                                  [](PhysicsWorld& w) {
                                    // Both indices are in range; only their count, not a multiple
                                    // of three, is wrong.
                                    w.AddStaticCollider(MeshWith({0, 1}));
                                  },
                                  "mesh.indices"},
                      BadDescCase{"MeshOnRigidBody",
                                  [](PhysicsWorld& w) {
                                    RigidBodyDesc d;
                                    // The mesh itself is valid, which leaves its use on a rigid
                                    // body as the reason to refuse it.
                                    d.shape = TriangleMeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
                                    w.AddRigidBody(d);
                                  },
                                  "only allowed for static"},
                      BadDescCase{"ZeroMass",
                                  [](PhysicsWorld& w) {
                                    w.AddRigidBody(BoxBody({0, 0, 0}, 0.5f, 0.0f));
                                  },
                                  "mass"},
                      BadDescCase{"NegativeBox",
                                  [](PhysicsWorld& w) {
                                    w.AddRigidBody(BoxBody({0, 0, 0}, -1.0f));
                                  },
                                  "box.halfExtents.x"},
                      BadDescCase{"LayerOutOfRange",
                                  [](PhysicsWorld& w) {
                                    // One past the last layer, 31.
                                    w.AddRigidBody(BoxBody({0, 0, 0}, 0.5f, 1.0f, 32));
                                  },
                                  "layer"},
                      BadDescCase{"ShortCapsule",
                                  [](PhysicsWorld& w) {
                                    TriggerDesc d;
                                    // The height of 0.8 includes two caps of radius 0.5, which
                                    // alone need 1.0.
                                    d.shape = CapsuleShape{0.5f, 0.8f};
                                    w.AddTrigger(d);
                                  },
                                  "twice the radius"},
                      BadDescCase{"CharacterSkinWiderThanRadius",
                                  [](PhysicsWorld& w) {
                                    w.AddCharacter({0.1f, 1.0f, 0.3f, 45.0f, 0.2f}, {0, 0, 0}, 0);
                                  },
                                  "skinWidth"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(World, LayerCollisionRejectsBadLayers) {
  PhysicsWorld world;
  EXPECT_THROW(world.SetLayerCollision(-1, 0, false), std::invalid_argument);
  EXPECT_THROW(world.SetLayerCollision(0, 32, false), std::invalid_argument);
  // Asking about a bad layer answers false, while setting one throws.
  EXPECT_FALSE(world.LayersCollide(0, 32));
}

}  // namespace
}  // namespace bf::physics
