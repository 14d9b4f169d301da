// Agents on a surface baked from the scene's colliders: walking around a baked obstacle and stopping,
// colliding through a character controller, surface queries and bake failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bf/base/log.h"
#include "bf/navigation/scene/nav_mesh_agent.h"
#include "bf/navigation/scene/nav_mesh_queries.h"
#include "bf/navigation/scene/nav_mesh_surface.h"
#include "bf/navigation/scene/register.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/mesh_collider.h"
#include "physics_scene.h"

namespace bf::test {
namespace {

using navigation::NavMeshAgent;
using navigation::NavMeshSurface;

// A 30 x 30 m ground plane with a 6 x 2 x 6 m block in the middle (big enough for its top to stay walkable
// after the ledge filter and the erosion by the agent radius), both on the Ground layer, and the
// surface that bakes them.
class NavigationScene : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // Starts over with a new world holding the level.
  void Fresh() {
    // Runs for every new world, so registering the same components again has to be harmless.
    navigation::RegisterNavigationComponents();
    holder.reset();  // the old world must go before the new one becomes current
    holder = std::make_unique<PhysicsScene>();
    GameObject& ground = scene().Object("Ground", {}, "Ground");
    // The plane reaches 15 m from the centre in x and z.
    ground.AddComponent<physics::MeshCollider>()->plane = {30.0f, 30.0f};
    // Centred at a height of 1 with a size of 2, the block stands on the ground and its top is at
    // y = 2. Its sides lie at 3 m in x and z.
    scene().Box(scene().Object("Block", {0.0f, 1.0f, 0.0f}, "Ground"), {6.0f, 2.0f, 6.0f});
    // A plain pointer into the current world. It is renewed on each Fresh, since the old surface
    // goes with the old world.
    surface = scene().Object("Level", {}).AddComponent<NavMeshSurface>();
  }
  PhysicsScene& scene() { return *holder; }

  // A walker standing at `position`, with a character capsule if asked.
  NavMeshAgent& Walker(glm::vec3 position, bool withController) {
    GameObject& o = scene().Object("Walker", position, "Enemy");
    if (withController) {
      auto* controller = o.AddComponent<physics::CharacterController>();
      // Half the height of 1.8, which puts the foot of the capsule at the object's origin, where
      // the agent stands on the ground.
      controller->center = {0.0f, 0.9f, 0.0f};
      controller->radius = 0.4f;
      controller->height = 1.8f;
    }
    return *o.AddComponent<NavMeshAgent>();
  }

  std::unique_ptr<PhysicsScene> holder;
  NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationScene, AgentWalksAroundTheBlockToItsDestinationAndStops) {
  struct Case {
    const char* name;
    bool withController;
    float stoppingDistance;
    bool brokenController = false;  // refused by the physics: the agent walks without it
  };
  // The same walk is expected of each way of moving. Every case gets a new world, so no earlier
  // walker stands in the way.
  for (const Case& c : {Case{"transform moved directly", false, 0.0f}, Case{"stops short", false, 1.0f},
                        Case{"moved through its character controller", true, 0.0f},
                        Case{"character controller without a body", true, 0.0f, true}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    log::SetMuted(c.brokenController);
    NavMeshAgent& agent = Walker({-10.0f, 0.0f, 0.5f}, c.withController);
    // A radius below zero is set before the first frame, so the physics refuses the controller
    // from the start. The agent must then walk as if it had none.
    if (c.brokenController) agent.gameObject().GetComponent<physics::CharacterController>()->radius = -1.0f;
    agent.stoppingDistance = c.stoppingDistance;
    // Start and goal lie on a line through the block. Straight across is 20 m; a route that just
    // touches the corners at z = 3 takes about 7.4 + 6 + 7.4 = 20.9 m, hence the limit of 20.5
    // below.
    const glm::vec3 goal{10.0f, 0.0f, 0.5f};
    scene().Frames(1);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), 20.5f) << "the way round is longer than the straight line";

    Transform& t = agent.transform();
    float widest = 0.0f, fastest = 0.0f;
    int frames = 0;
    // Arriving clears the path, which ends the loop. The limit of 600 frames turns an agent that
    // never arrives into a failure instead of a hang.
    for (; frames < 600 && agent.hasPath(); ++frames) {
      scene().Frames(1);
      const glm::vec3 p = t.position();
      // The sides are at 3.0 m, so the agent's centre must also keep 0.3 m clear of them.
      ASSERT_FALSE(std::abs(p.x) < 3.3f && std::abs(p.z) < 3.3f) << "inside the block at frame " << frames;
      // The walk starts and ends at z = 0.5, so a large value can only come from the detour.
      widest = std::max(widest, std::abs(p.z));
      fastest = std::max(fastest, glm::length(glm::vec2(agent.velocity().x, agent.velocity().z)));
    }
    EXPECT_LT(frames, 600) << "arrived";
    EXPECT_GT(widest, 3.3f) << "went round the block";
    EXPECT_LE(fastest, agent.speed + 0.05f);
    // Measured in the ground plane only, since the height may be slightly off and is checked on
    // its own.
    const float left = glm::distance(glm::vec2(t.position().x, t.position().z), glm::vec2(goal.x, goal.z));
    EXPECT_NEAR(left, c.stoppingDistance, 0.15f);
    EXPECT_NEAR(t.position().y, 0.0f, 0.25f) << "on the ground";

    const glm::vec3 stopped = t.position();
    scene().Frames(30);
    EXPECT_LT(glm::distance(stopped, t.position()), 0.02f) << "stays where it stopped";
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    // A dot product above 0.5 means within 60 degrees of +x, the overall direction of the walk.
    EXPECT_GT(glm::dot(t.forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.5f) << "faces the way it walked";
    log::SetMuted(false);
  }
}

TEST_F(NavigationScene, StoppingHoldsThePathAndATeleportCarriesOnToTheSameDestination) {
  NavMeshAgent& agent = Walker({-10.0f, 0.0f, 10.0f}, false);
  Transform& t = agent.transform();
  const glm::vec3 goal{10.0f, 0.0f, 10.0f};
  ASSERT_TRUE(agent.SetDestination(goal));
  scene().Frames(60);
  agent.isStopped = true;
  // Gives the agent time to come to rest, so that `held` is taken when it no longer moves.
  scene().Frames(60);
  const glm::vec3 held = t.position();
  scene().Frames(30);
  EXPECT_LT(glm::distance(held, t.position()), 1e-4f) << "holds still";
  EXPECT_TRUE(agent.hasPath()) << "keeps its path while stopped";

  agent.isStopped = false;
  // Moved through the transform, not through Warp, so the destination must survive. The straight
  // line from here to the goal meets the block's side z = -3 at x = 0.25, so a new route round it
  // is needed.
  t.SetPosition({-5.0f, 0.0f, -10.0f});  // south of the block: the way on goes round it
  scene().Frames(1);
  // The tolerance allows one frame of walking but not a jump back to the old path, which is metres
  // away.
  EXPECT_LT(glm::distance(t.position(), glm::vec3(-5.0f, 0.0f, -10.0f)), 0.2f)
      << "walks on from the new place";
  EXPECT_TRUE(agent.hasPath());
  for (int i = 0; i < 600 && agent.hasPath(); ++i) {
    scene().Frames(1);
    ASSERT_FALSE(std::abs(t.position().x) < 3.0f && std::abs(t.position().z) < 3.0f) << "inside the block";
  }
  EXPECT_LT(glm::distance(glm::vec2(t.position().x, t.position().z), glm::vec2(goal.x, goal.z)), 0.15f);

  // Warp, unlike the move above, gives up the path. It also corrects the height: asked for 0.5,
  // the agent ends up on the ground.
  ASSERT_TRUE(agent.Warp({0.0f, 0.5f, 12.0f}));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_NEAR(t.position().x, 0.0f, 0.01f);
  EXPECT_NEAR(t.position().y, 0.0f, 0.21f) << "put on the surface";
  EXPECT_NEAR(t.position().z, 12.0f, 0.01f);
  // The ground ends at x = 15, so there is no surface to be put on.
  EXPECT_FALSE(agent.Warp({100.0f, 0.0f, 0.0f})) << "nowhere near the surface";
}

TEST_F(NavigationScene, ACharacterAgentIsHeldBackByBodiesTheSurfaceDoesNotKnow) {
  // A crate on the Prop layer is not baked: the path runs straight through it.
  scene().Box(scene().Object("Crate", {0.0f, 1.0f, 8.0f}, "Prop"), {1.0f, 2.0f, 6.0f});
  // Both walkers use the same world and crate; only the controller differs.
  for (bool withController : {false, true}) {
    SCOPED_TRACE(withController ? "with a character controller" : "without");
    NavMeshAgent& agent = Walker({-5.0f, 0.0f, 8.0f}, withController);
    scene().Frames(1);
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 8.0f}));
    bool entered = false;
    for (int i = 0; i < 300; ++i) {
      scene().Frames(1);
      const glm::vec3 p = agent.transform().position();
      // The crate covers x from -0.5 to 0.5 and z from 5 to 11. The flag stays set once the agent
      // has been inside, even if it leaves on the other side.
      entered |= std::abs(p.x) < 0.5f && std::abs(p.z - 8.0f) < 3.0f;
    }
    EXPECT_EQ(entered, !withController);
    // The near face is at x = -0.5 and the capsule's radius is 0.4, so the centre may come no
    // closer than -0.9, give or take 1 cm.
    if (withController)
      EXPECT_LT(agent.transform().position().x, -0.5f - 0.4f + 0.01f) << "pressed against the crate's face";
    else
      EXPECT_NEAR(agent.transform().position().x, 5.0f, 0.1f);
    // Taken out before the next round, so the second walker meets nothing but the crate.
    scene().world().Remove(agent.gameObject());
    scene().Frames(1);
  }
}

TEST_F(NavigationScene, SamplePositionFindsTheBakedGroundAndTheBlockTop) {
  scene().Frames(1);
  ASSERT_NE(NavMeshSurface::Current(), nullptr);
  EXPECT_EQ(NavMeshSurface::Current(), surface);

  const auto onGround = navigation::NavMesh::SamplePosition({10.0f, 0.6f, 10.0f}, 1.0f);
  ASSERT_TRUE(onGround);
  EXPECT_NEAR(onGround->position.y, 0.0f, 0.21f);
  // The nearest point lies straight below the sample, so the distance is just the difference in
  // height.
  EXPECT_NEAR(onGround->distance, 0.6f - onGround->position.y, 1e-4f);

  const auto onTop = navigation::NavMesh::SamplePosition({0.0f, 3.0f, 0.0f}, 1.5f);
  ASSERT_TRUE(onTop);
  EXPECT_NEAR(onTop->position.y, 2.0f, 0.21f) << "the block was baked";

  // No ground is walkable under the block. Its top is 1.7 m above this point and its sides are 3 m
  // away, so a search radius of 1 m finds nothing.
  EXPECT_FALSE(navigation::NavMesh::SamplePosition({0.0f, 0.3f, 0.0f}, 1.0f)) << "inside the block";
  EXPECT_FALSE(navigation::NavMesh::SamplePosition({40.0f, 0.0f, 0.0f}, 1.0f)) << "off the level";
  // Both ends are on the surface, but its two levels do not connect, and this gives an empty path,
  // not a partial one.
  EXPECT_TRUE(navigation::NavMesh::CalculatePath({-8.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}).empty())
      << "the block top is not reachable from the ground";
}

TEST_F(NavigationScene, AFailedBakeIsLoggedAndLeavesAgentsWithoutPaths) {
  struct Case {
    const char* name;
    std::vector<std::string> layers;
    float agentRadius;
    const char* inError;
  };
  // Each case breaks one thing: a layer that exists but holds no colliders, a name that is no
  // layer, and a radius below zero. The last column is the part of the message that tells them
  // apart.
  const Case cases[] = {
      {"no colliders on the layers", {"Water"}, 0.5f, "no static colliders"},
      {"unknown layer name", {"Grund"}, 0.5f, "no layer named 'Grund'"},
      {"settings out of range", {"Ground"}, -1.0f, "agentRadius"},
  };
  log::SetMuted(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so a message from the one before cannot satisfy the checks. It
    // records although the log is muted.
    log::Capture capture;
    surface->layers = c.layers;
    surface->agentRadius = c.agentRadius;
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_EQ(surface->navMesh(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "NavMeshSurface on 'Level'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.inError));
    NavMeshAgent& agent = Walker({-8.0f, 0.0f, 0.0f}, false);
    EXPECT_FALSE(agent.SetDestination({8.0f, 0.0f, 0.0f}));
    EXPECT_NO_THROW(scene().Frames(2));
    // Compared exactly, without a tolerance: an agent without a surface must not be moved at all.
    EXPECT_EQ(agent.transform().position(), glm::vec3(-8.0f, 0.0f, 0.0f));
    scene().world().Remove(agent.gameObject());
  }
  log::SetMuted(false);
}

}  // namespace
}  // namespace bf::test
