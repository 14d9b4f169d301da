// The hero's walking: speed under the stick and the run button, gravity every frame, no steering in
// the air, the jump, freezing while an action plays, footsteps.
#include "fixture.h"

#include "player/player_camera.h"

#include "bf/input/input.h"
#include "bf/physics/scene/character_controller.h"

#include <glm/gtx/norm.hpp>

#include <cmath>

namespace bf::test {
namespace {

using namespace bf::game;

// Height is left out, so falling or settling does not count as walking.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

struct SpeedCase {
  const char* name;
  float h, v;
  bool run;
  float expected;  // m/s
};
class SpeedTest : public CharacterFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, MovesAtTheSelectedSpeedWhateverTheDirection) {
  const SpeedCase& c = GetParam();
  if (c.run) Input::SetKey("Left Shift", true);
  stick->SetValue(c.h, c.v);
  Step(5);  // get going
  // Path length, not displacement: a sideways deflection also turns the hero, so it walks a curve.
  float walked = 0.f;
  // Sixty frames make one second, so the metres summed here compare directly with a speed in m/s.
  for (int i = 0; i < 60; ++i) {
    const glm::vec3 before = hero->transform().position();
    Step();
    walked += HorizontalDistance(hero->transform().position(), before);
  }
  EXPECT_NEAR(walked, c.expected, 0.05f);
}

// The full diagonal expects 3, not 3 times the square root of 2, so the deflection's length must
// be capped at 1. Half a deflection gives half the speed.
INSTANTIATE_TEST_SUITE_P(Stick, SpeedTest,
                         ::testing::Values(SpeedCase{"forward", 0, 1, false, 3.f},
                                           SpeedCase{"full_diagonal", 1, 1, false, 3.f},
                                           SpeedCase{"half_forward", 0, 0.5f, false, 1.5f},
                                           SpeedCase{"running", 0, 1, true, 6.f},
                                           SpeedCase{"released", 0, 0, false, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

using LocomotionTest = CharacterFixture;

// Thirty frames at the walking speed of 3 m/s cover 1.5 m; a hero still running would cover 3 m.
// One frame passes after the release before the measurement starts.
TEST_F(LocomotionTest, ReleasingRunReturnsToWalkingAtOnce) {
  Input::SetKey("Left Shift", true);
  stick->SetValue(0, 1);
  Step(10);
  Input::SetKey("Left Shift", false);
  Step(1);
  const glm::vec3 start = hero->transform().position();
  Step(30);
  EXPECT_NEAR(HorizontalDistance(hero->transform().position(), start), 1.5f, 0.05f);
}

// No stick or key is touched, so only gravity can bring the hero down from 3 m within the 1.5 s
// allowed.
TEST_F(LocomotionTest, AnIdleHeroStillFalls) {
  hero->transform().SetPosition({0, 3, 0});
  Step(90);
  EXPECT_NEAR(hero->transform().position().y, 0.f, 0.1f);
}

TEST_F(LocomotionTest, FrozenHeroNeitherWalksNorJumps) {
  movement->stopMovement = true;
  stick->SetValue(0, 1);
  Input::Tap("Space");
  const glm::vec3 start = hero->transform().position();
  Step(30);
  // The full distance is compared, height included, so a hop would fail this as well as a step.
  EXPECT_LT(glm::distance(hero->transform().position(), start), 1e-3f);
  EXPECT_EQ(movement->jumpsRunning(), 0);
}

TEST_F(LocomotionTest, AJumpRisesLandsAndPlaysItsClips) {
  movement->JumpSounds = {"jump"};
  movement->LandSounds = {"land"};
  movement->FootstepSounds = {"step"};
  // The footstep comes first because it sets the volume that the last check expects to find
  // unchanged, and it is the first of the three clips counted below.
  movement->FootStepSoundAnimationEvent();
  GameObject& dust = world->CreateObject("LandDust");
  // The effect starts switched off, so finding it active later proves that the landing switched it
  // on.
  dust.SetActive(false);
  movement->landEffect = ObjectRef(&dust);
  Input::Tap("Space");
  float highest = 0.f;
  // Three seconds leave room for the whole jump, and the highest point is kept along the way
  // because the hero is back on the ground at the end.
  for (int i = 0; i < 180; ++i) {
    Step();
    highest = std::max(highest, hero->transform().position().y);
    if (i == 10) {
      EXPECT_FALSE(dust.activeSelf()) << "no dust while rising";
    }
  }
  EXPECT_GT(highest, 0.5f);
  EXPECT_TRUE(dust.activeSelf()) << "a puff of dust on landing";
  EXPECT_LT(glm::distance(dust.transform().position(), hero->transform().position()), 0.1f) << "at the feet";
  EXPECT_EQ(movement->jumpsRunning(), 0);
  EXPECT_EQ(movement->lastClip(), "land");
  EXPECT_EQ(movement->clipsPlayed(), 3);
  EXPECT_FLOAT_EQ(movement->audioVolume(), 0.3f) << "the footstep's volume stays for the jump's clips";
}

// The hero takes off from a standstill and the stick moves only once he is airborne, so any
// sideways travel would be steering. Ten frames of walking would cover 0.5 m.
TEST_F(LocomotionTest, NoSteeringInTheAir) {
  Input::Tap("Space");
  Step(6);  // airborne
  ASSERT_GT(hero->transform().position().y, 0.1f);
  const glm::vec3 before = hero->transform().position();
  stick->SetValue(0, 1);
  Step(10);
  EXPECT_LT(HorizontalDistance(hero->transform().position(), before), 1e-3f);
}

// The fixture fills no clip lists, so the jump has to run to its end without a sound to play.
TEST_F(LocomotionTest, EmptyClipListsDoNotDisturbAJump) {
  Input::Tap("Space");
  Step(180);
  EXPECT_EQ(movement->jumpsRunning(), 0);
  EXPECT_EQ(movement->clipsPlayed(), 0);
}

}  // namespace
}  // namespace bf::test

namespace bf::test {
namespace {

struct TurnCase {
  const char* name;
  float h;
  bool preview;
  bool frozen;
  float degrees;  // yaw after one second
};
class TurnTest : public CharacterFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnsByTheStickUnlessPreviewingOrFrozen) {
  const TurnCase& c = GetParam();
  // The stick read relative to the hero's own facing: its sideways push turns him at a set rate.
  auto* view = hero->GetComponentInChildren<game::PlayerCamera>();
  view->steerOnScreen = false;
  view->mouseSensitivity = 120.f;
  game::level::Fixture().preview = c.preview;
  movement->stopMovement = c.frozen;
  stick->SetValue(c.h, 0.f);
  const glm::vec3 f0 = hero->transform().forward();
  Step(60);
  const glm::vec3 f1 = hero->transform().forward();
  const float turned = glm::degrees(std::atan2(f1.x, f1.z) - std::atan2(f0.x, f0.z));
  EXPECT_NEAR(turned, c.degrees, 1.f);
}

// Steered along the screen, a stick held one way walks the hero a straight line that way on the
// screen, whatever way he faced; the view keeps still meanwhile, and swings in behind him only while
// the stick is pushed up the screen.
TEST_F(CharacterFixture, AHeldStickWalksAStraightLineOnTheScreen) {
  auto* view = hero->GetComponentInChildren<game::PlayerCamera>();
  ASSERT_TRUE(view->steerOnScreen);
  struct Case {
    const char* what;
    glm::vec2 stick;
    float screenDegrees;  // the way he walks, from straight up the screen
  };
  for (const Case& c : {Case{"up and right", {0.7f, 0.7f}, 45.f}, Case{"left", {-1.f, 0.f}, -90.f},
                        Case{"down: backing off towards the camera", {0.f, -1.f}, 180.f}}) {
    SCOPED_TRACE(c.what);
    const float viewYaw = view->viewYaw();
    stick->SetValue(c.stick.x, c.stick.y);
    Step(30);  // turned to the way
    std::vector<glm::vec3> path;
    for (int i = 0; i < 6; ++i) {
      Step(20);
      path.push_back(hero->transform().position());
    }
    EXPECT_NEAR(view->viewYaw(), viewYaw, 0.5f) << "the view keeps its direction";
    const glm::vec3 way = path.back() - path.front();
    ASSERT_GT(glm::length(way), 4.f) << "he walks on";
    const float walked = glm::degrees(std::atan2(way.x, way.z)) - viewYaw;
    EXPECT_NEAR(std::remainder(walked - c.screenDegrees, 360.f), 0.f, 3.f);
    // Every point on the line from the first to the last.
    const glm::vec3 dir = glm::normalize(way);
    for (const glm::vec3& p : path) {
      const glm::vec3 off = p - path.front();
      EXPECT_LT(glm::length(off - dir * glm::dot(off, dir)), 0.1f) << "a straight line";
    }
    stick->SetValue(0.f, 0.f);
    Step(10);
  }
  // Pushed up the screen, he walks on and the view swings in behind him.
  stick->SetValue(0.f, 1.f);
  Step(240);
  const float behind = std::remainder(view->viewYaw() - hero->transform().eulerAngles().y, 360.f);
  EXPECT_LT(std::abs(behind), 10.f);
}

INSTANTIATE_TEST_SUITE_P(Stick, TurnTest,
                         ::testing::Values(TurnCase{"right", 1.f, false, false, 120.f},
                                           TurnCase{"half_left", -0.5f, false, false, -60.f},
                                           TurnCase{"during_preview", 1.f, true, false, 0.f},
                                           TurnCase{"frozen", 1.f, false, true, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bf::test
