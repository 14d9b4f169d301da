// The swipe throw: which swipes throw, where the weapon goes and how hard, what a flying weapon
// strikes. The hero stands at the origin facing +Z; the camera looks over his shoulder.
#include "bf/core/application.h"
#include "bf/graphics/camera.h"
#include "bf/input/input.h"
#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/rigidbody.h"
#include "bf/physics/scene/sphere_collider.h"
#include "fixture.h"
#include "player/swipe_controller.h"
#include "player/thrown_weapon.h"

#include <cmath>

namespace bf::test {
namespace {

using namespace bf::game;

class SwipeThrow : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    Application::SetScreenSize(1400, 800);
    GameObject& eye = world->CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.f, 3.f, -6.f});
    eye.transform().SetEulerAngles({15.f, 0.f, 0.f});
    eye.AddComponent<Camera>()->fieldOfView = 55.f;
    swipe = world->CreateObject("SwipeArea").AddComponent<SwipeController>();
    Step();
  }

  // A stone lying at `position` (kinematic, on the weapons' layer), as the level templates make it.
  GameObject& AddStone(const glm::vec3& position, const std::string& name = "Stone") {
    GameObject& stone = world->CreateObject(name);
    stone.SetTag("Weapons");
    stone.SetLayer(1);
    stone.transform().SetPosition(position);
    stone.AddComponent<physics::SphereCollider>()->radius = 0.2f;
    auto* body = stone.AddComponent<physics::Rigidbody>();
    body->mass = 0.6f;
    body->isKinematic = true;
    stone.AddComponent<ThrownWeapon>();
    return stone;
  }

  // A finger down at `from`, `seconds` later up at `to` (top-left screen pixels).
  void Swipe(glm::vec2 from, glm::vec2 to, float seconds = 0.15f) {
    ui::PointerEvent down{0, from, glm::vec2(0.f), from};
    swipe->OnPointerDown(down);
    StepSeconds(seconds);
    ui::PointerEvent up{0, to, glm::vec2(0.f), from};
    swipe->OnPointerUp(up);
  }

  static bool Thrown(const GameObject& weapon) {
    return weapon.CompareTag("Untagged") && !weapon.GetComponent<physics::Rigidbody>()->isKinematic;
  }

  SwipeController* swipe = nullptr;
};

TEST_F(SwipeThrow, OnlyASwipeLongerThan25PixelsThrowsHoweverLongItTakes) {
  struct Case {
    const char* what;
    glm::vec2 from, to;
    float seconds;
    bool throws;
  };
  const Case cases[] = {
      {"a tap", {700, 600}, {700, 600}, 0.05f, false},
      {"exactly 25 pixels", {700, 600}, {700, 575}, 0.1f, false},
      {"26 pixels", {700, 600}, {700, 574}, 0.1f, true},
      {"a long diagonal swipe", {500, 700}, {800, 300}, 0.2f, true},
      {"a long swipe that lingers", {700, 700}, {700, 300}, 1.5f, true},
  };
  for (const Case& c : cases) {
    GameObject& stone = AddStone({0.5f, 0.2f, 1.f}, c.what);
    Step();
    Swipe(c.from, c.to, c.seconds);
    Step();
    EXPECT_EQ(Thrown(stone), c.throws) << c.what;
    if (!c.throws) {
      EXPECT_EQ(swipe->carried(), &stone) << c.what << ": the press still takes it into the hand";
    }
    world->Remove(stone);
    Step();
  }
}

TEST_F(SwipeThrow, TheWeaponTurnsTowardsThePointUnderTheReleaseAndFliesThere) {
  // Released left of centre, at the centre and right of it, over the ground some 15 m ahead.
  const struct {
    float releaseX;
    int side;  // the sign of the weapon's heading and of its sideways flight
  } cases[] = {{300.f, -1}, {700.f, 0}, {1100.f, 1}};
  for (const auto& c : cases) {
    GameObject& stone = AddStone({0.f, 0.2f, 1.f});
    Step();
    Swipe({c.releaseX, 650.f}, {c.releaseX, 330.f});
    const float yaw = stone.transform().eulerAngles().y;
    const float heading = yaw > 180.f ? yaw - 360.f : yaw;
    StepSeconds(0.3f);
    const glm::vec3 p = stone.transform().position();
    if (c.side == 0) {
      EXPECT_NEAR(heading, 0.f, 2.f) << c.releaseX;
      EXPECT_NEAR(p.x, 0.f, 0.3f) << c.releaseX;
    } else {
      EXPECT_EQ(heading > 5.f ? 1 : heading < -5.f ? -1 : 0, c.side) << c.releaseX << ": heading " << heading;
      EXPECT_EQ(p.x > 0.3f ? 1 : p.x < -0.3f ? -1 : 0, c.side) << c.releaseX << ": x " << p.x;
    }
    EXPECT_GT(p.z, 2.f) << c.releaseX << ": it flies away from the hero";
    world->Remove(stone);
    Step();
  }
}

TEST_F(SwipeThrow, TheImpulseGrowsWithTheSwipeAndASwipeOverEmptySkyAimsAtTheOrigin) {
  // Lying out of the hero's reach, the stones leave from where they lie; the release high on the
  // screen meets only sky.
  for (const float pixels : {175.f, 350.f}) {
    GameObject& stone = AddStone({4.f, 5.f, 4.f});
    Step();
    Swipe({700.f, 30.f + pixels}, {700.f, 30.f});
    EXPECT_EQ(swipe->hit, glm::vec3(0.f));
    EXPECT_NEAR(stone.transform().eulerAngles().y, 225.f, 0.5f) << "faces the origin";
    Step();
    const glm::vec3 v = stone.GetComponent<physics::Rigidbody>()->velocity();
    // Impulse pixels / 35 forward and an eighth of that up, on a 0.6 kg stone.
    const float forward = pixels / 35.f / 0.6f;
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), forward, 0.05f * forward) << pixels;
    EXPECT_NEAR(v.y, forward / 8.f, 0.3f) << pixels;
    world->Remove(stone);
    Step();
  }
}

TEST_F(SwipeThrow, TheAimComesFromTheCameraThePlayerLooksThroughNotAnIdleMainCameraUnderIt) {
  // The hero's own view, drawn over the main camera: it looks along +X from the left.
  GameObject& view = world->CreateObject("HeroView");
  view.transform().SetPosition({-10.f, 3.f, 8.f});
  view.transform().SetEulerAngles({12.f, 90.f, 0.f});
  view.AddComponent<Camera>()->depth = 1.f;
  GameObject& stone = AddStone({0.5f, 0.2f, 1.f});
  Step();
  Swipe({700, 700}, {700, 400});
  // The centre of that view meets the ground about 14 m along +X from it, near x = 4, z = 8.
  EXPECT_NEAR(swipe->hit.x, 4.f, 1.f);
  EXPECT_NEAR(swipe->hit.z, 8.f, 0.5f);
  EXPECT_TRUE(Thrown(stone));
}

TEST_F(SwipeThrow, TheAimLooksPastTheHeroAndTakesTheDepthOfABanditItPassesNear) {
  // The view looks down over the hero's head (the origin) at a bandit, and the release lands on
  // the screen where `target` shows: on him just beyond the hero (the line of sight crosses the
  // hero's capsule), a step to his side (leading a walking bandit), or well wide of him.
  const struct {
    const char* what;
    glm::vec3 bandit, target;
    float aimZ;  // along the view, where the aim should be
  } cases[] = {
      {"on a bandit just beyond the hero", {0.f, 0.f, 3.f}, {0.f, 1.f, 3.f}, 2.65f},
      {"a step ahead of a bandit", {1.f, 0.f, 10.f}, {2.2f, 1.f, 10.f}, 10.f},
      {"wide of a bandit", {-3.f, 0.f, 10.f}, {2.2f, 1.f, 10.f}, 18.f},
  };
  for (const auto& c : cases) {
    GameObject& bandit = AddNpc("Bandit", c.bandit);
    GameObject& stone = AddStone({0.5f, 0.2f, 1.f});
    Step();
    const glm::vec3 s = SwipeController::ViewCamera(*world)->WorldToScreenPoint(c.target);
    const glm::vec2 release(s.x, 800.f - s.y);
    Swipe(release + glm::vec2(0.f, 300.f), release);
    EXPECT_TRUE(Thrown(stone)) << c.what;
    EXPECT_NEAR(swipe->hit.z, c.aimZ, 0.6f)
        << c.what << ": aims at (" << swipe->hit.x << ", " << swipe->hit.y << ", " << swipe->hit.z << ")";
    world->Remove(stone);
    world->Remove(bandit);
    Step();
  }
}

TEST_F(SwipeThrow, WithNoWeaponFoundNothingIsThrownAndTheLastWeaponCanBeThrownAgainAnyTimeLater) {
  Swipe({700, 700}, {700, 300});
  EXPECT_FALSE(swipe->throwableObject);

  GameObject& stone = AddStone({0.5f, 0.2f, 1.f});
  Step();
  Swipe({700, 700}, {700, 300});
  ASSERT_TRUE(Thrown(stone));
  // No weapon is tagged any more: each later swipe measures from the last start and throws the same
  // stone again, however long after the press that found it, and however slowly the finger moves.
  auto* body = stone.GetComponent<physics::Rigidbody>();
  for (const float seconds : {0.2f, 1.5f}) {
    StepSeconds(3.f);
    body->SetVelocity(glm::vec3(0.f));  // a round stone rolls on for ever on the flat test ground
    Step();
    const glm::vec3 rest = stone.transform().position();
    Swipe({900, 500}, {900, 300}, seconds);
    StepSeconds(0.2f);
    EXPECT_GT(glm::distance(stone.transform().position(), rest), 0.5f) << seconds << " s swipe";
  }
}

TEST_F(SwipeThrow, AFlyingWeaponStrikesTheFirstEnemyItMeetsOnce) {
  GameObject& bandit = AddNpc("Bandit", {0.f, 0.f, 6.f});
  GameObject& friendly = AddNpc("Wanderer", {0.f, 0.f, 3.f}, "Friend");
  GameObject& stone = AddStone({0.f, 1.f, 1.f});
  stone.SetTag("Untagged");
  auto* body = stone.GetComponent<physics::Rigidbody>();
  body->isKinematic = false;
  body->SetVelocity({0.f, 1.5f, 14.f});
  stone.GetComponent<ThrownWeapon>()->Launch();
  StepSeconds(1.5f);
  EXPECT_EQ(bandit.GetComponent<enemyAI>()->EnemyHealth, 50) << "one blow of 50";
  EXPECT_EQ(friendly.GetComponent<enemyAI>()->EnemyHealth, 100) << "a befriendable NPC is not struck";
  EXPECT_FALSE(stone.GetComponent<ThrownWeapon>()->flying());
  // Lying still it is harmless, also when a bandit walks into it.
  bandit.transform().SetPosition(stone.transform().position() - glm::vec3(0.f, 0.5f, 0.f));
  StepSeconds(0.5f);
  EXPECT_EQ(bandit.GetComponent<enemyAI>()->EnemyHealth, 50);
}

// On a slow machine a frame is long and a fast stone covers a metre or two in it: the blow still
// lands on the bandit it passes through between two frames.
TEST_F(SwipeThrow, AFastWeaponStrikesABanditItPassesBetweenTwoLongFrames) {
  for (const float frame : {1.f / 60.f, 1.f / 15.f, 1.f / 10.f}) {
    GameObject& bandit = AddNpc("Bandit", {0.f, 0.f, 7.f});
    GameObject& stone = AddStone({0.f, 1.f, 1.f});
    stone.SetTag("Untagged");
    auto* body = stone.GetComponent<physics::Rigidbody>();
    body->isKinematic = false;
    body->SetVelocity({0.f, 1.f, 24.f});
    stone.GetComponent<ThrownWeapon>()->Launch();
    for (int i = 0; i < static_cast<int>(1.f / frame); ++i) {
      Input::BeginFrame();
      world->Frame(frame);
    }
    EXPECT_EQ(bandit.GetComponent<enemyAI>()->EnemyHealth, 50) << frame << " s frames";
    world->Remove(stone);
    world->Remove(bandit);
    Step();
  }
}

}  // namespace
}  // namespace bf::test
