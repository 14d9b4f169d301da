/*
 * Moves, removes and disables bodies around trigger volumes and compares the enter and exit events
 * with an exact, ordered list. A step reports changes in who overlaps, not the overlaps
 * themselves, and the events wait in the world until TakeTriggerEvents drains them. Removing or
 * disabling a body queues its exits at once, so those checks take events without stepping, while
 * enters come with a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene_builders.h"

namespace bf::physics {
namespace {

using testing::BoxBody;

constexpr auto kEnter = TriggerEventKind::kEnter;
constexpr auto kExit = TriggerEventKind::kExit;

/// A world without gravity holding one 2 m trigger box at the origin; bodies are placed in or out of it.
class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.SetGravity({0.0f, 0.0f, 0.0f});
    TriggerDesc desc;
    desc.shape = BoxShape{glm::vec3(1.0f)};
    trigger_ = world_.AddTrigger(desc);
  }

  BodyId AddBox(glm::vec3 position, int layer = 0, float half = 0.25f) {
    return world_.AddRigidBody(BoxBody(position, half, 1.0f, layer));
  }

  // Events still waiting from earlier calls would be in this result too, so a test must first
  // drain those it does not expect here.
  std::vector<TriggerEvent> StepAndTake() {
    world_.Step(PhysicsWorld::kFixedStep);
    return world_.TakeTriggerEvents();
  }

  PhysicsWorld world_;
  BodyId trigger_;
};

TEST_F(TriggerTest, SeveralBodiesEnterLeaveAndGetRemoved) {
  const BodyId a = AddBox({0.5f, 0.0f, 0.0f});
  const BodyId b = AddBox({-0.5f, 0.0f, 0.0f});
  const BodyId outside = AddBox({5.0f, 0.0f, 0.0f});

  // The order counts in this comparison: a was added before b and is expected first.
  EXPECT_EQ(StepAndTake(), (std::vector<TriggerEvent>{{trigger_, a, kEnter}, {trigger_, b, kEnter}}));
  EXPECT_TRUE(StepAndTake().empty()) << "staying inside must not repeat the enter";

  world_.SetPose(a, {{5.0f, 3.0f, 0.0f}});
  EXPECT_EQ(StepAndTake(), (std::vector<TriggerEvent>{{trigger_, a, kExit}}));

  // Removal reports the exit at once, under the id the body had.
  ASSERT_TRUE(world_.RemoveBody(b));
  EXPECT_EQ(world_.TakeTriggerEvents(), (std::vector<TriggerEvent>{{trigger_, b, kExit}}));
  EXPECT_TRUE(StepAndTake().empty());

  // A new body may reuse b's slot; it must read as a new body entering, not as b.
  world_.SetPose(outside, {{0.0f, 0.0f, 0.0f}});
  EXPECT_EQ(StepAndTake(), (std::vector<TriggerEvent>{{trigger_, outside, kEnter}}));
}

TEST_F(TriggerTest, DisablingEitherSideExitsAndEnablingReenters) {
  const BodyId body = AddBox({0.0f, 0.0f, 0.0f});
  ASSERT_EQ(StepAndTake().size(), 1u);

  world_.SetEnabled(body, false);
  EXPECT_EQ(world_.TakeTriggerEvents(), (std::vector<TriggerEvent>{{trigger_, body, kExit}}));
  EXPECT_TRUE(StepAndTake().empty());
  world_.SetEnabled(body, true);
  EXPECT_EQ(StepAndTake(), (std::vector<TriggerEvent>{{trigger_, body, kEnter}}));

  world_.SetEnabled(trigger_, false);
  EXPECT_EQ(world_.TakeTriggerEvents(), (std::vector<TriggerEvent>{{trigger_, body, kExit}}));
  EXPECT_TRUE(StepAndTake().empty());
}

TEST_F(TriggerTest, RemovingTheTriggerExitsEveryBodyInside) {
  const BodyId a = AddBox({0.5f, 0.0f, 0.0f});
  const BodyId b = AddBox({-0.5f, 0.0f, 0.0f});
  // Makes the world record both bodies as inside and discards their two enters, which would
  // otherwise appear in the list checked below.
  StepAndTake();
  world_.RemoveBody(trigger_);
  // One exit per body, under the trigger's id although that id has just been removed.
  EXPECT_EQ(world_.TakeTriggerEvents(),
            (std::vector<TriggerEvent>{{trigger_, a, kExit}, {trigger_, b, kExit}}));
}

TEST_F(TriggerTest, UsesShapesNotBoundingBoxes) {
  TriggerDesc sphere;
  sphere.shape = SphereShape{1.0f};
  // Spans x = 9 to 11, clear of the fixture's trigger, which ends at x = 1 and so adds no events.
  sphere.pose.position = {10.0f, 0.0f, 0.0f};
  const BodyId ball = world_.AddTrigger(sphere);
  // A 0.2 m box inside the sphere's bounding box, its nearest point 1.06 m from the centre: no overlap.
  const BodyId corner = AddBox({10.85f, 0.85f, 0.0f}, 0, 0.1f);
  world_.Step(PhysicsWorld::kFixedStep);
  EXPECT_TRUE(world_.TakeTriggerEvents().empty());
  world_.SetPose(corner, {{10.75f, 0.75f, 0.0f}});  // nearest point 0.92 m away: overlapping
  EXPECT_EQ(StepAndTake(), (std::vector<TriggerEvent>{{ball, corner, kEnter}}));
}

TEST_F(TriggerTest, TriggersAndCharactersSeeEachOther) {
  TriggerDesc other;
  other.shape = SphereShape{0.5f};
  other.pose.position = {1.2f, 0.0f, 0.0f};
  const BodyId second = world_.AddTrigger(other);
  const BodyId hero = world_.AddCharacter({}, {-5.0f, 0.0f, 0.0f}, 0);
  // Both triggers hear about each other; the character is not there yet.
  EXPECT_EQ(StepAndTake(),
            (std::vector<TriggerEvent>{{trigger_, second, kEnter}, {second, trigger_, kEnter}}));

  // Ten moves of 0.5 m take the character from x = -5 to 0, short of the second trigger, which
  // starts at 0.7.
  for (int i = 0; i < 10; ++i) world_.MoveCharacter(hero, {0.5f, 0.0f, 0.0f});
  EXPECT_EQ(StepAndTake(), (std::vector<TriggerEvent>{{trigger_, hero, kEnter}}));
  // These moves end at x = 5 and cross the second trigger, 0.7 to 1.7, on the way. No event is
  // expected for it, since only the position at the next Step counts.
  for (int i = 0; i < 10; ++i) world_.MoveCharacter(hero, {0.5f, 0.0f, 0.0f});
  EXPECT_EQ(StepAndTake(), (std::vector<TriggerEvent>{{trigger_, hero, kExit}}));
}

TEST_F(TriggerTest, IgnoresStaticCollidersAndLayersThatDoNotCollide) {
  testing::AddBlock(world_, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
  world_.SetLayerCollision(0, 3, false);
  const BodyId ghost = AddBox({0.0f, 0.0f, 0.0f}, 3);
  EXPECT_TRUE(StepAndTake().empty());
  world_.SetLayerCollision(0, 3, true);
  // Nothing was moved by hand: the matrix change alone must make the existing overlap count in the
  // next step.
  EXPECT_EQ(StepAndTake(), (std::vector<TriggerEvent>{{trigger_, ghost, kEnter}}));
}

TEST_F(TriggerTest, FallingBodyEntersThenLeaves) {
  world_.SetGravity({0.0f, -9.81f, 0.0f});
  const BodyId body = AddBox({0.0f, 3.0f, 0.0f});
  std::vector<TriggerEvent> events;
  // The box overlaps the trigger from y = 1.25 down to -1.25. It moves at most about 0.15 m per
  // step in there, so no step can jump the zone, and two seconds carry it well past.
  for (int i = 0; i < 120; ++i) {
    world_.Step(PhysicsWorld::kFixedStep);
    for (const TriggerEvent& e : world_.TakeTriggerEvents()) events.push_back(e);
  }
  EXPECT_EQ(events, (std::vector<TriggerEvent>{{trigger_, body, kEnter}, {trigger_, body, kExit}}));
}

}  // namespace
}  // namespace bf::physics
