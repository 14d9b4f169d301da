/*
 * Walks navigation agents over the shared arena mesh in fixed time steps and checks where, how
 * fast and facing which way they end up. A test places an agent with AgentAt, adjusts its public
 * tuning fields, gives it a destination and then calls Update in a loop, reading position,
 * velocity and remaining distance between calls. The mesh is baked once and only read, so the
 * agents carry all the state that changes. Loops that wait for arrival have a step cap, so an
 * agent that never arrives fails the test instead of hanging it.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "bf/navigation/nav_agent.h"
#include "bf/navigation/nav_mesh.h"
#include "test_level.h"

namespace bf::nav {
namespace {

using test::ArenaMesh;

// 0.02 s per update, so 50 updates make one simulated second; the loop counts below rely on that.
constexpr float kDt = 1.0f / 50.0f;

float Horizontal(const glm::vec3& a, const glm::vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Rotates the local forward axis +Z and measures it around Y: +Z gives 0, +X gives 90, and -Z
// gives 180 or -180 depending on rounding. Compare results through AngleBetweenDegrees, never by
// plain subtraction.
float YawDegrees(const glm::quat& q) {
  const glm::vec3 forward = q * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Shortest way round the circle, from 0 to 180. For -90 and 180 the raw difference is 270, which
// folds to 90.
float AngleBetweenDegrees(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

NavAgent AgentAt(const glm::vec3& position) {
  NavAgent agent;
  agent.Warp(position);
  return agent;
}

struct ArrivalCase {
  const char* name;
  float speed;
  // Zero stands for reaching top speed at once, so the ramp time below is taken as 0 instead of
  // dividing by it.
  float acceleration;
  float stoppingDistance;
  bool autoBraking;
};

TEST(NavAgent, WalksAroundTheBoxAndStopsAtTheDestination) {
  const ArrivalCase cases[] = {
      {"defaults", 3.5f, 8.0f, 0.0f, true},
      {"fast with a stopping distance", 6.0f, 20.0f, 1.5f, true},
      {"slow without braking", 2.0f, 4.0f, 0.5f, false},
      {"sprinter, instant acceleration", 10.0f, 0.0f, 0.0f, false},
  };
  const glm::vec3 start{-10, 0, 0.5f};
  const glm::vec3 goal{10, 0, -0.5f};
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgent agent = AgentAt(start);
    agent.speed = c.speed;
    agent.acceleration = c.acceleration;
    agent.stoppingDistance = c.stoppingDistance;
    agent.autoBraking = c.autoBraking;
    ASSERT_TRUE(agent.SetDestination(ArenaMesh(), goal));
    ASSERT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    // Read before the first Update, while it still covers the whole route. The straight line
    // crosses the box, so the route has to be longer than that line.
    const float pathLength = agent.remainingDistance();
    EXPECT_GT(pathLength, Horizontal(start, goal));

    // Time at top speed, plus what speeding up and braking cost, plus a little slack.
    const float rampTime = c.acceleration > 0 ? c.speed / c.acceleration : 0.0f;
    // With a 21 m path at speed 3.5 and acceleration 8 this allows (6 + 0.4375 + 0.5) / 0.02,
    // rounded up to 347 steps.
    const int maxSteps = static_cast<int>(std::ceil((pathLength / c.speed + rampTime + 0.5f) / kDt));
    // The lower bound assumes top speed from the first step and leaves out the stopping distance,
    // so arriving sooner means the agent overspeeds or cuts the route short.
    const int minSteps = static_cast<int>(std::floor((pathLength - c.stoppingDistance) / c.speed / kDt));
    int steps = 0;
    float lastRemaining = pathLength;
    while (agent.hasPath() && steps < maxSteps) {
      agent.Update(ArenaMesh(), kDt);
      ++steps;
      EXPECT_LE(glm::length(agent.velocity()), c.speed * 1.001f + 1e-3f) << "step " << steps;
      EXPECT_FALSE(test::InsideBox(agent.position())) << "step " << steps;
      EXPECT_NEAR(agent.position().y, 0.0f, 0.1f) << "stays on the floor";
      // The step that arrives also ends the path, so the distance is compared only while a path
      // remains.
      if (agent.hasPath()) {
        EXPECT_LE(agent.remainingDistance(), lastRemaining + 1e-4f);
      }
      lastRemaining = agent.remainingDistance();
    }
    EXPECT_FALSE(agent.hasPath()) << "still walking after " << steps << " steps";
    EXPECT_GE(steps, minSteps);
    const float leftOver = Horizontal(agent.position(), goal);
    EXPECT_LE(leftOver, c.stoppingDistance + 0.05f);
    // Bites only for cases with a stopping distance: 1.5 demands a rest between 1.45 and 1.55 m
    // from the goal, while 0 makes the bound negative.
    EXPECT_GE(leftOver, c.stoppingDistance - 0.05f) << "stops at the stopping distance, not beyond it";

    const glm::vec3 stoppedAt = agent.position();
    // Exact equality after further updates shows that an arrived agent neither drifts nor keeps a
    // leftover velocity.
    for (int i = 0; i < 10; ++i) agent.Update(ArenaMesh(), kDt);
    EXPECT_EQ(agent.position(), stoppedAt);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  }
}

TEST(NavAgent, AutoBrakingArrivesSlowWhileNoBrakingArrivesAtSpeed) {
  for (const bool braking : {true, false}) {
    SCOPED_TRACE(braking);
    NavAgent agent = AgentAt({-10, 0, -10});
    agent.autoBraking = braking;
    ASSERT_TRUE(agent.SetDestination(ArenaMesh(), {10, 0, -10}));
    float speedBeforeArrival = 0;
    for (int i = 0; i < 1000 && agent.hasPath(); ++i) {
      // Sampled before the update, because the update that ends the path may change the velocity
      // too. After the loop it holds the speed with which the last step began.
      speedBeforeArrival = glm::length(agent.velocity());
      agent.Update(ArenaMesh(), kDt);
    }
    ASSERT_FALSE(agent.hasPath());
    if (braking) {
      EXPECT_LT(speedBeforeArrival, 0.25f * agent.speed);
    } else {
      EXPECT_NEAR(speedBeforeArrival, agent.speed, 0.01f);
    }
  }
}

TEST(NavAgent, UnreachableDestinationGivesNoPath) {
  NavAgent agent = AgentAt({-10, 0, 0});
  // A valid path is set first, so the failed request that follows has something to clear; the old
  // route must not survive it.
  ASSERT_TRUE(agent.SetDestination(ArenaMesh(), {10, 0, 0}));
  EXPECT_FALSE(agent.SetDestination(ArenaMesh(), {30, 0, 0})) << "the island";
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  agent.Update(ArenaMesh(), kDt);
  EXPECT_EQ(agent.position(), glm::vec3(-10, 0, 0));
}

struct TurnCase {
  float angularSpeed;
  float initialYaw;  // degrees; the walk heads to -Z, i.e. yaw 180
};

// The route is a straight 30 m line along x = -10, clear of the box, so the wanted yaw stays 180
// for the whole test.
TEST(NavAgent, TurnsTowardTheMotionNoFasterThanAngularSpeed) {
  const TurnCase cases[] = {{90, 0}, {180, 0}, {360, 90}, {45, -90}};
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.angularSpeed);
    NavAgent agent = AgentAt({-10, 0, 15});
    agent.angularSpeed = c.angularSpeed;
    agent.SetRotation(glm::angleAxis(glm::radians(c.initialYaw), glm::vec3(0, 1, 0)));
    ASSERT_TRUE(agent.SetDestination(ArenaMesh(), {-10, 0, -15}));
    const float maxStep = c.angularSpeed * kDt;
    const float needed = AngleBetweenDegrees(c.initialYaw, 180.0f);
    // At 360 degrees per second a step turns 7.2 degrees, so the 90 degrees from yaw 90 take 12.5
    // steps, rounded up to 13. The last of them is only partial, which is why the full-rate check
    // below leaves it out.
    const int stepsToTurn = static_cast<int>(std::ceil(needed / maxStep));
    float yaw = YawDegrees(agent.rotation());
    for (int i = 0; i < stepsToTurn + 5; ++i) {
      agent.Update(ArenaMesh(), kDt);
      const float next = YawDegrees(agent.rotation());
      const float turned = AngleBetweenDegrees(yaw, next);
      EXPECT_LE(turned, maxStep + 1e-3f) << "step " << i;
      // Until it faces the motion it turns at full rate.
      if (i + 1 < stepsToTurn) {
        EXPECT_NEAR(turned, maxStep, 1e-2f) << "step " << i;
      }
      yaw = next;
      const glm::vec3 up = agent.rotation() * glm::vec3(0, 1, 0);
      EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "yaw only";
    }
    EXPECT_LT(AngleBetweenDegrees(yaw, 180.0f), 0.1f);
  }
}

// Contrasts two ways to halt: isStopped brakes but keeps the path for later, while ResetPath drops
// the path at once and lets the remaining speed run down over the following updates.
TEST(NavAgent, StoppingHoldsThePathAndResumes) {
  NavAgent agent = AgentAt({-10, 0, -10});
  ASSERT_TRUE(agent.SetDestination(ArenaMesh(), {10, 0, -10}));
  for (int i = 0; i < 50; ++i) agent.Update(ArenaMesh(), kDt);
  agent.isStopped = true;
  for (int i = 0; i < 50; ++i) agent.Update(ArenaMesh(), kDt);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f)) << "braked to a halt within a second";
  EXPECT_TRUE(agent.hasPath());
  const float heldAt = agent.remainingDistance();
  agent.isStopped = false;
  agent.Update(ArenaMesh(), kDt);
  EXPECT_LT(agent.remainingDistance(), heldAt);

  for (int i = 0; i < 25; ++i) agent.Update(ArenaMesh(), kDt);
  // The agent must be moving again before the reset, or the coasting check below would have no
  // speed to observe.
  ASSERT_GT(glm::length(agent.velocity()), 1.0f);
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  agent.Update(ArenaMesh(), kDt);
  EXPECT_GT(glm::length(agent.velocity()), 0.5f) << "coasts rather than halting on the spot";
  for (int i = 0; i < 50; ++i) agent.Update(ArenaMesh(), kDt);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

// Compares two traces of 200 positions bit for bit, without tolerance. Each walk makes its own
// agent, so a difference could only come from state kept outside it or from nondeterministic
// queries.
TEST(NavAgent, SameInputsGiveTheSameWalk) {
  auto walk = [] {
    NavAgent agent = AgentAt({-12, 0, 3});
    agent.SetDestination(ArenaMesh(), {12, 0, -3});
    std::vector<glm::vec3> trace;
    for (int i = 0; i < 200; ++i) {
      agent.Update(ArenaMesh(), kDt);
      trace.push_back(agent.position());
    }
    return trace;
  };
  EXPECT_EQ(walk(), walk());
}

}  // namespace
}  // namespace bf::nav
