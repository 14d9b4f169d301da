// Bodies driven through scene objects: characters on box ground, rigid bodies on mesh ground, forces,
// kinematic switches, and data that cannot make a body.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bf/base/log.h"
#include "bf/physics/scene/capsule_collider.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/layer_mask.h"
#include "bf/physics/scene/mesh_collider.h"
#include "bf/physics/scene/physics.h"
#include "physics_scene.h"

namespace bf::test {
namespace {

using physics::CharacterController;
using physics::ForceMode;

// A 20 x 20 m floor whose top is at y = 0 and a wall whose near face is at x = 2.5.
class CharacterOnBoxGround : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Box(scene.Object("Floor", {0.0f, -0.5f, 0.0f}, "Ground"), {20.0f, 1.0f, 20.0f});
    scene.Box(scene.Object("Wall", {3.0f, 2.0f, 0.0f}), {1.0f, 4.0f, 20.0f});
    hero = &scene.Object("Hero", {0.0f, 0.3f, 0.0f}, "Player");
    controller = hero->AddComponent<CharacterController>();
    // Half of the 1.8 m height, so the transform sits at the lowest point of the capsule. Hero is
    // placed at y = 0.3, which leaves its feet 0.3 m in the air at the start.
    controller->center = {0.0f, 0.9f, 0.0f};
    controller->radius = 0.4f;
    controller->height = 1.8f;
  }

  // Walks at `velocity` for `frames` frames, as a game's update would.
  void Walk(glm::vec3 velocity, int frames) {
    // The move comes before the frame it is meant for and is given again on the next one, so a
    // walk of 90 frames is 90 separate SimpleMove calls.
    for (int i = 0; i < frames; ++i) {
      controller->SimpleMove(velocity);
      scene.Frames(1);
    }
  }

  PhysicsScene scene;
  GameObject* hero = nullptr;
  CharacterController* controller = nullptr;
};

TEST_F(CharacterOnBoxGround, SettlesGroundedAndTheTransformFollowsTheCapsule) {
  // No frame has run yet and the feet hang 0.3 m up, so this pins the ungrounded start that the
  // later check is compared with.
  EXPECT_FALSE(controller->isGrounded());
  // Zero velocity leaves the fall to gravity. Dropping 0.3 m takes about sqrt(0.6 / 9.81) = 0.25
  // s, some 15 frames, so 30 leave time to settle.
  Walk({}, 30);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(hero->transform().position().y, 0.0f, 0.1f) << "feet on the floor";
  const physics::BodyId body = scene.system().CurrentBodyOf(*controller);
  const glm::vec3 capsule = *scene.system().simulation().CharacterPosition(body);
  // CharacterPosition gives the middle of the capsule, 0.9 above the feet. The tolerance is far
  // tighter than the one for the floor height: the capsule may rest slightly off y = 0, but
  // transform and body must agree.
  EXPECT_NEAR(capsule.y - 0.9f, hero->transform().position().y, 1e-5f);
}

TEST_F(CharacterOnBoxGround, SlidesAlongAWallAndStaysGrounded) {
  Walk({}, 10);
  // Unhindered, 3 m/s for 1.5 s would give 4.5 m on both axes. The wall stops x at 2.5 - 0.4 =
  // 2.1, the face less the radius, while z should still pass 4.
  Walk({3.0f, 0.0f, 3.0f}, 90);  // 1.5 s diagonally into the wall
  const glm::vec3 p = hero->transform().position();
  EXPECT_LE(p.x, 2.5f - 0.4f + 1e-3f) << "never inside the wall";
  EXPECT_GT(p.x, 2.5f - 0.4f - 0.15f) << "pressed against it";
  EXPECT_GT(p.z, 4.0f) << "the along-wall part of the move is kept";
  EXPECT_TRUE(controller->isGrounded());
  // velocity() has to report the motion achieved, not the one asked for: the 3 m/s toward the wall
  // is gone and the 3 m/s along it remains.
  EXPECT_NEAR(controller->velocity().x, 0.0f, 0.05f);
  EXPECT_NEAR(controller->velocity().z, 3.0f, 0.05f);
}

TEST_F(CharacterOnBoxGround, TurningWhileWalkingKeepsItGrounded) {
  Walk({}, 30);
  ASSERT_TRUE(controller->isGrounded());
  for (int i = 0; i < 30; ++i) {
    // Moves, then faces the next way, as a controller turning toward its input does.
    controller->SimpleMove(hero->transform().forward() * 2.0f);
    // Writes the transform between the move and the frame, 12 degrees further on each pass, from 0
    // up to 348. The same kind of write with a new position is a teleport, so this guards the
    // difference between the two.
    hero->transform().SetEulerAngles({0.0f, 12.0f * static_cast<float>(i), 0.0f});
    scene.Frames(1);
    ASSERT_TRUE(controller->isGrounded()) << "frame " << i << ": a turn is not a teleport";
  }
}

// Frames run both before and after the jump. The first ones give the capsule an old place to be
// pulled back to, and the later ones would show it returning there.
TEST_F(CharacterOnBoxGround, MovingTheTransformTeleportsTheCapsule) {
  Walk({}, 10);
  hero->transform().SetPosition({-5.0f, 0.0f, 5.0f});
  Walk({}, 10);
  EXPECT_NEAR(hero->transform().position().x, -5.0f, 1e-4f);
  EXPECT_NEAR(hero->transform().position().z, 5.0f, 1e-4f);
  // Asks the simulation instead of the transform. A 0.1 m sphere at y = 1 lies well inside a
  // capsule reaching from 0 to 1.8, and the Player mask limits the answer to the hero's layer.
  const auto hits =
      physics::Physics::OverlapSphere({-5.0f, 1.0f, 5.0f}, 0.1f, physics::LayerMask::GetMask({"Player"}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(&hits[0]->gameObject(), hero);
}

// One four-cornered face whose corners are given as vertex//normal, with no texture index. The
// bad-data test also uses it as a trigger, where the mesh itself must be readable so that the
// trigger flag is what gets refused.
constexpr const char* kGroundObj =
    "# a 20 x 20 m quad at y = 0, clockwise from above\n"
    "v -10 0 -10\nv -10 0 10\nv 10 0 10\nv 10 0 -10\n"
    "vn 0 1 0\n"
    "f 1//1 2//1 3//1 4//1\n";

TEST(PhysicsRigidBodies, FallOntoAMeshGroundWithTheTransformFollowing) {
  struct Case {
    const char* name;
    bool fromFile;
    glm::vec3 center;  // collider centre: the transform rests this much below the box's centre
    float drift;       // how far it may shuffle sideways on landing (m)
  };
  // Bullet meets a box on a zero-thickness mesh one contact point at a time, so a flat landing rocks it
  // and it shuffles a little; a plane is a slab and takes it dead still.
  for (const Case& c : {Case{"OBJ file", true, {}, 0.35f}, Case{"plane", false, {}, 0.01f},
                        Case{"plane, collider centre raised", false, {0.0f, 0.5f, 0.0f}, 0.01f}}) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    GameObject& ground = scene.Object("Ground", {}, "Ground");
    auto* mesh = ground.AddComponent<physics::MeshCollider>();
    if (c.fromFile) {
      scene.assets().Write("meshes/ground.obj", kGroundObj);
      mesh->mesh.path = "meshes/ground.obj";
    } else {
      mesh->plane = {20.0f, 20.0f};
    }
    // The 1 m box starts with its bottom at 2.5, or at 3.0 with the raised centre, so the
    // free-fall check ends long before it can touch the ground.
    GameObject& crate = scene.Object("Crate", {2.0f, 3.0f, -3.0f}, "Prop");
    scene.Box(crate, glm::vec3(1.0f)).center = c.center;
    scene.Body(crate, 2.0f);

    scene.Frames(18);  // 0.3 s of free fall
    const float fallen = 3.0f - crate.transform().position().y;
    // 0.5 * 9.81 * 0.09 is 0.44 m. The 0.06 m of slack is there because a simulation in steps does
    // not match the formula exactly: 18 steps that update velocity before position give 0.47.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.3f * 0.3f, 0.06f);
    // 0.3 s of gravity makes about 2.9 m/s downward.
    EXPECT_LT(crate.GetComponent<physics::Rigidbody>()->velocity().y, -2.5f);

    scene.Frames(120);
    // The box's centre rests half its size above the ground, and the transform lies center.y below
    // that: 0.5 for a centred collider, 0 for one raised by 0.5.
    EXPECT_NEAR(crate.transform().position().y, 0.5f - c.center.y, 0.03f) << "resting on the ground";
    EXPECT_NEAR(crate.transform().position().x, 2.0f, c.drift);
    EXPECT_NEAR(crate.transform().position().z, -3.0f, c.drift);
    auto* box = crate.GetComponent<physics::BoxCollider>();
    const auto pose = scene.system().simulation().GetPose(scene.system().CurrentBodyOf(*box));
    ASSERT_TRUE(pose);
    // The body's pose is that of the collider's centre, so the local centre is taken to world
    // space before comparing. With the raised centre the bare transform position would be 0.5 m
    // off.
    EXPECT_LT(glm::length(crate.transform().TransformPoint(c.center) - pose->position), 1e-5f)
        << "the transform is where the body is";
    // A quaternion and its negative are the same rotation, hence the absolute value: a dot product
    // near -1 is agreement too.
    EXPECT_GT(std::abs(glm::dot(crate.transform().rotation(), pose->rotation)), 1.0f - 1e-6f);
    EXPECT_NEAR(glm::dot(crate.transform().up(), glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-3f)
        << "still upright";
    EXPECT_NEAR(glm::length(crate.GetComponent<physics::Rigidbody>()->velocity()), 0.0f, 0.05f);
  }
}

// A zero-thickness ground let a 10 cm spear through at every one of these speeds. Faster throws still sink
// into the slab: the simulation has no continuous collision.
TEST(PhysicsRigidBodies, AThrownSpearComesToRestOnAPlaneGround) {
  for (float speed : {5.0f, 10.0f}) {
    SCOPED_TRACE(speed);
    PhysicsScene scene;
    scene.Object("Ground", {}, "Ground").AddComponent<physics::MeshCollider>()->plane = {40.0f, 40.0f};
    GameObject& spear = scene.Object("Spear", {0.0f, 1.5f, 0.0f}, "Prop");
    scene.Box(spear, {0.1f, 0.1f, 1.0f});
    physics::Rigidbody& body = scene.Body(spear, 1.0f);
    // Down and forward in equal parts. At 10 m/s that is about 7.1 m/s downward, or 0.12 m in a
    // 1/60 s frame, more than the spear's 0.1 m thickness.
    body.SetVelocity(glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f)) * speed);
    float lowest = 1.5f;
    for (int i = 0; i < 180; ++i) {
      scene.Frames(1);
      // The lowest height is kept over the whole throw, because a spear that sank and was pushed
      // out again would look right at the end.
      lowest = std::min(lowest, spear.transform().position().y);
    }
    // The position is the centre of a spear 0.1 m thick, so lying flat puts it at 0.05. Below
    // -0.05 the whole thickness of a level spear would be under the surface.
    EXPECT_GT(lowest, -0.05f) << "never through the ground";
    EXPECT_NEAR(spear.transform().position().y, 0.05f, 0.06f) << "lying on it";
  }
}

TEST(PhysicsRigidBodies, ImpulsesAndGravityFollowTheRigidbodyFields) {
  PhysicsScene scene;
  GameObject& ball = scene.Object("Ball", {0.0f, 5.0f, 0.0f});
  scene.Sphere(ball, 0.2f);
  physics::Rigidbody& body = scene.Body(ball, 2.0f, false);
  scene.Frames(1);
  body.AddForce({4.0f, 0.0f, 0.0f}, ForceMode::kImpulse);  // 4 N*s on 2 kg: 2 m/s
  scene.Frames(30);
  EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);
  // 2 m/s for 30 frames, half a second, is 1 m. The tolerance is a little over the 0.033 m covered
  // in one frame.
  EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.04f);
  EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-3f) << "no gravity for it";

  body.useGravity = true;
  // A velocity change ignores mass, so -2 cancels the 2 m/s exactly. As an impulse on 2 kg it
  // would take off just 1 m/s and leave the ball drifting.
  body.AddForce({-2.0f, 0.0f, 0.0f}, ForceMode::kVelocityChange);
  scene.Frames(30);
  EXPECT_NEAR(body.velocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.05f);
}

TEST(PhysicsRigidBodies, AKinematicBodyFollowsItsTransformUntilThrown) {
  PhysicsScene scene;
  GameObject& spear = scene.Object("Spear", {0.0f, 1.0f, 0.0f}, "Prop");
  scene.Box(spear, {0.1f, 0.1f, 1.0f});
  physics::Rigidbody& body = scene.Body(spear, 1.0f);
  body.isKinematic = true;
  scene.Frames(30);
  EXPECT_NEAR(spear.transform().position().y, 1.0f, 1e-6f) << "gravity does not move a kinematic body";
  spear.transform().SetPosition({2.0f, 1.0f, 0.0f});
  // The new position reaches the body during a frame, so the query has to come after one.
  scene.Frames(1);
  EXPECT_EQ(physics::Physics::OverlapSphere({2.0f, 1.0f, 0.0f}, 0.05f).size(), 1u) << "the body went with it";

  body.isKinematic = false;
  // Given straight after the switch, with no frame in between, so the impulse must survive the
  // change to a simulated body. 3 N*s on 1 kg is 3 m/s, or 1.5 m in the half second that follows,
  // while gravity takes the spear about 1.2 m down from y = 1.
  body.AddForce({0.0f, 0.0f, 3.0f}, ForceMode::kImpulse);
  scene.Frames(30);
  EXPECT_NEAR(body.velocity().z, 3.0f, 0.01f);
  EXPECT_GT(spear.transform().position().z, 1.4f);
  EXPECT_LT(spear.transform().position().y, 0.0f) << "falls once simulated (no ground here)";
}

TEST(PhysicsBadData, IsLoggedNamingTheObjectAndNeverThrown) {
  struct Case {
    const char* name;
    std::function<void(PhysicsScene&, GameObject&)> build;
    // Each of these must occur in every error line that names the object, not just in one of them.
    std::vector<std::string> inError;
  };
  const std::vector<Case> cases = {
      {"negative box size",
       [](PhysicsScene& s, GameObject& o) {
         s.Box(o, {-1.0f, 1.0f, 1.0f});
       },
       {"BoxCollider"}},
      {"zero sphere radius", [](PhysicsScene& s, GameObject& o) { s.Sphere(o, 0.0f); }, {"SphereCollider"}},
      {"capsule shorter than its caps",
       [](PhysicsScene&, GameObject& o) {
         // The two caps alone need twice the radius, 1.0 m, and the height is half of that.
         auto* capsule = o.AddComponent<physics::CapsuleCollider>();
         capsule->radius = 0.5f;
         capsule->height = 0.5f;
       },
       {"CapsuleCollider"}},
      {"massless rigid body",
       [](PhysicsScene& s, GameObject& o) {
         s.Box(o, glm::vec3(1.0f));
         s.Body(o, 0.0f);
       },
       {"BoxCollider", "mass"}},
      {"mesh file missing",
       [](PhysicsScene&, GameObject& o) {
         o.AddComponent<physics::MeshCollider>()->mesh.path = "meshes/nope.obj";
       },
       {"MeshCollider", "meshes/nope.obj"}},
      {"mesh face out of range",
       [](PhysicsScene& s, GameObject& o) {
         // The face on the fourth line refers to vertex 9 of three, so the message is expected to
         // carry the file's line number as well as its name.
         s.assets().Write("meshes/bad.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 9\n");
         o.AddComponent<physics::MeshCollider>()->mesh.path = "meshes/bad.obj";
       },
       {"MeshCollider", "bad.obj:4", "'f'"}},
      {"mesh file as a trigger",
       [](PhysicsScene& s, GameObject& o) {
         s.assets().Write("meshes/quad.obj", kGroundObj);
         auto* mesh = o.AddComponent<physics::MeshCollider>();
         mesh->mesh.path = "meshes/quad.obj";
         mesh->isTrigger = true;
       },
       {"MeshCollider", "trigger"}},
      {"plane of no size",
       [](PhysicsScene&, GameObject& o) {
         o.AddComponent<physics::MeshCollider>()->plane = {4.0f, -1.0f};
       },
       {"MeshCollider", "'plane'"}},
      {"layer out of range",
       [](PhysicsScene& s, GameObject& o) {
         o.SetLayer(40);
         s.Box(o, glm::vec3(1.0f));
       },
       {"BoxCollider", "layer"}},
      {"character with a negative radius",
       [](PhysicsScene&, GameObject& o) { o.AddComponent<CharacterController>()->radius = -1.0f; },
       {"CharacterController"}},
  };
  // Muting keeps the expected errors out of the test output, while the capture below still
  // receives them.
  log::SetMuted(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    log::Capture capture;
    GameObject& broken = scene.Object("Broken", {});
    c.build(scene, broken);
    // Three frames, so an error logged once a frame would reach three and break the upper limit of
    // two.
    EXPECT_NO_THROW(scene.Frames(3));
    if (auto* controller = broken.GetComponent<CharacterController>()) {
      EXPECT_NO_THROW(controller->Move({1.0f, 0.0f, 0.0f}));
      EXPECT_EQ(broken.transform().position(), glm::vec3(0.0f)) << "a character without a body does not move";
    }
    int errors = 0;
    for (const LogLine& line : capture.lines())
      if (line.level == LogLevel::Error && line.text.find("'Broken'") != std::string::npos) {
        ++errors;
        for (const std::string& part : c.inError)
          EXPECT_NE(line.text.find(part), std::string::npos) << line.text;
      }
    EXPECT_GE(errors, 1) << "one error line naming the object";
    EXPECT_LE(errors, 2) << "not repeated every frame";
    // The broken object sits at the origin, inside this sphere, so a body made in spite of the
    // error would be found.
    EXPECT_TRUE(physics::Physics::OverlapSphere({}, 5.0f).empty()) << "no body was made";
  }
  log::SetMuted(false);
}

}  // namespace
}  // namespace bf::test
