/*
 * Runs tween requests against a real world, stepping frames of 1/60 s and comparing the object's
 * transform with values worked out by hand. A request goes in through a static Tween function with
 * named parameters, the system installed in the world advances it during Frame, and the result is
 * read from the transform. Linear easing is used where a midpoint has to be exact arithmetic. Runs
 * that must finish are given 0.05 s extra, three frames, so rounding in the summed steps cannot
 * leave a tween just short of its end.
 */
#include "tween_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace bf::tween::test {
namespace {

// True when the two rotations turn things the same way (q and -q are the same rotation).
bool SameRotation(const glm::quat& a, const glm::quat& b) {
  // The dot product of unit quaternions is the cosine of half the angle between them, so this
  // limit accepts rotations up to about half a degree apart.
  return std::abs(glm::dot(a, b)) > 0.99999f;
}
glm::quat AboutZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

TEST_F(TweenTest, LinearMoveIsHalfwayAtHalfTimeAndEndsExactlyOnTarget) {
  GameObject& box = Make("Box", {0, 3, 0});
  Tween::MoveTo(box, {{"x", 10.f}, {"time", 1.f}, {"easetype", "linear"}});
  Run(0.5f);
  EXPECT_NEAR(box.transform().position().x, 5.f, 1e-3f);
  EXPECT_EQ(box.transform().position().y, 3.f) << "an axis the request leaves out keeps its value";
  EXPECT_TRUE(Tween::IsTweening(box));
  Run(0.55f);
  // Compared exactly, unlike the midpoint: the last step has to put the target itself in place,
  // not an interpolated value close to it.
  EXPECT_EQ(box.transform().position(), glm::vec3(10, 3, 0));
  EXPECT_FALSE(Tween::IsTweening(box)) << "a finished tween is dropped";
}

TEST_F(TweenTest, LoopStartsOverAndPingPongTurnsBack) {
  struct Case {
    const char* loop;
    float x;
  };
  // After 1.25 s both are a quarter into their second run. The loop has started again from 0 and
  // stands at 2.5, while pingPong is coming back from 10 and stands at 7.5.
  for (const Case& c : {Case{"loop", 2.5f}, Case{"pingPong", 7.5f}}) {
    GameObject& box = Make(c.loop);
    Tween::MoveTo(box, {{"x", 10.f}, {"time", 1.f}, {"easetype", "linear"}, {"looptype", c.loop}});
    Run(1.25f);
    EXPECT_NEAR(box.transform().position().x, c.x, 1e-3f) << c.loop;
    EXPECT_TRUE(Tween::IsTweening(box)) << c.loop << " never ends by itself";
    // Neither loop type ends on its own, so the tween is stopped before the next case runs frames
    // in the same world.
    Tween::Stop(box);
  }
}

TEST_F(TweenTest, DelayHoldsTheStartThenRunsTheWholeDuration) {
  GameObject& box = Make("Box");
  Tween::MoveTo(box, {{"x", 10.f}, {"time", 1.f}, {"delay", 0.5f}, {"easetype", "linear"}});
  Run(0.4f);
  // The delay lasts 30 frames and only 24 have passed, so the position must be exactly untouched.
  EXPECT_EQ(box.transform().position().x, 0.f);
  Run(0.6f);  // 0.5 s into the run
  EXPECT_NEAR(box.transform().position().x, 5.f, 1e-3f);
}

TEST_F(TweenTest, DelayedMoveStartsFromWhereTheObjectIsWhenTheRunBegins) {
  GameObject& box = Make("Box");
  Tween::MoveTo(box, {{"x", 10.f}, {"time", 1.f}, {"delay", 0.5f}, {"easetype", "linear"}});
  Run(0.25f);
  box.transform().SetPosition({4, 0, 0});  // something else moved it during the delay
  Run(0.75f);                              // halfway through the run
  // The start is read when the delay ends: halfway from 4 to 10 is 7. A start stored at the time
  // of the request would give 5.
  EXPECT_NEAR(box.transform().position().x, 7.f, 1e-3f);
}

TEST_F(TweenTest, PausedGameFreezesScaledTweensButNotUnscaledOnes) {
  GameObject& world3d = Make("Scaled");
  GameObject& popup = Make("Unscaled");
  Tween::MoveTo(world3d, {{"x", 10.f}, {"time", 1.f}, {"easetype", "linear"}});
  Tween::MoveTo(popup, {{"x", 10.f}, {"time", 1.f}, {"easetype", "linear"}, {"ignoretimescale", true}});
  // The time scale is static and outlives this world, which is why the fixture's TearDown sets it
  // back to 1 even if a test stops early.
  Time::SetTimeScale(0.f);
  Run(0.5f);
  EXPECT_EQ(world3d.transform().position().x, 0.f);
  EXPECT_NEAR(popup.transform().position().x, 5.f, 1e-3f);
  Time::SetTimeScale(1.f);
  Run(0.5f);
  // The frozen half second must not count: the tween has had 0.5 s of scaled time, so it is at 5
  // and not at 10.
  EXPECT_NEAR(world3d.transform().position().x, 5.f, 1e-3f) << "resumes where it stood";
}

TEST_F(TweenTest, RotateByCountsFullTurns) {
  GameObject& dial = Make("Dial");
  // Rotation amounts are in turns, not degrees: 0.25 is 90 degrees, so half the time gives 45.
  Tween::RotateBy(dial, {{"z", 0.25f}, {"time", 1.f}, {"easetype", "linear"}});
  Run(0.5f);
  EXPECT_TRUE(SameRotation(dial.transform().localRotation(), AboutZ(45.f)));
  Run(0.55f);
  EXPECT_TRUE(SameRotation(dial.transform().localRotation(), AboutZ(90.f)));
}

// Asks for the loading spinner's turn every frame, as the start-up screens do.
class Spinner : public Component {
 public:
  // Each request starts a fresh 300 s tween from the rotation reached so far, so the one before it
  // lives for about a frame. The rate holds only if a request neither jumps back to an earlier
  // start nor loses the frame in which it was made.
  void OnUpdate() override {
    Tween::RotateBy(gameObject(),
                    {{"z", -180.f}, {"time", 300.f}, {"easetype", "linear"}, {"looptype", "loop"}});
  }
};

TEST_F(TweenTest, SpinnerRequestingEveryFrameTurnsAtTheRequestedRate) {
  GameObject& once = Make("Once");
  Tween::RotateBy(once, {{"z", -180.f}, {"time", 300.f}, {"easetype", "linear"}, {"looptype", "loop"}});
  GameObject& every = Make("EveryFrame");
  every.AddComponent<Spinner>();
  Run(1.f);
  // -180 turns in 300 s is -0.6 turns a second: -216 degrees after one second.
  EXPECT_TRUE(SameRotation(once.transform().localRotation(), AboutZ(-216.f)));
  // One frame is worth 3.6 degrees at this rate, well above what SameRotation tolerates, so losing
  // a single frame to the constant restarting would show here.
  EXPECT_TRUE(SameRotation(every.transform().localRotation(), AboutZ(-216.f)));
  EXPECT_EQ(system->count(), 2u) << "each new request replaced the spinner's previous one";
}

TEST_F(TweenTest, MoveFromStartsAtTheGivenPlaceAndEndsWhereTheObjectWas) {
  GameObject& camera = Make("Main Camera", {1, 2, 3});
  Tween::MoveFrom(camera,
                  {{"position", glm::vec3(0, 30, -40)}, {"time", 2.f}, {"easetype", "easeInOutQuad"}});
  // No frame has run yet, so the jump happens inside MoveFrom itself and the object is not drawn
  // once at its old place.
  EXPECT_EQ(camera.transform().position(), glm::vec3(0, 30, -40)) << "jumps to the start at once";
  Run(1.f);
  const glm::vec3 mid = camera.transform().position();
  // easeInOutQuad is symmetric and passes through one half at half time, so y is midway between 30
  // and 2.
  EXPECT_NEAR(mid.y, 16.f, 1e-2f);
  Run(1.05f);
  EXPECT_EQ(camera.transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(TweenTest, LocalMoveFromUnderAMovedParent) {
  GameObject& rig = Make("Rig", {100, 0, 0});
  GameObject& camera = world.CreateObject("Camera", &rig.transform());
  camera.transform().SetLocalPosition({0, 5, 0});
  // Only y is given, so x and z keep their local values. With islocal the 20 is measured from the
  // rig, whose x of 100 must still show in the world position at the end.
  Tween::MoveFrom(camera, {{"y", 20.f}, {"time", 1.f}, {"islocal", true}});
  EXPECT_EQ(camera.transform().localPosition(), glm::vec3(0, 20, 0));
  Run(1.05f);
  EXPECT_EQ(camera.transform().localPosition(), glm::vec3(0, 5, 0));
  EXPECT_NEAR(camera.transform().position().x, 100.f, 1e-4f);
}

TEST_F(TweenTest, NewRequestReplacesTheRunningOneOfTheSamePropertyOnly) {
  GameObject& box = Make("Box");
  Tween::MoveTo(box, {{"x", 10.f}, {"time", 1.f}, {"easetype", "linear"}});
  Tween::ScaleTo(box, {{"scale", 3.f}, {"time", 2.f}, {"easetype", "linear"}});
  Run(0.5f);
  Tween::MoveTo(box, {{"x", -4.f}, {"time", 1.f}, {"easetype", "linear"}});
  // One move and one scale: the second MoveTo took the place of the first and left the scale tween
  // alone.
  EXPECT_EQ(system->count(), 2u);
  Run(0.5f);
  EXPECT_NEAR(box.transform().position().x, 0.5f, 1e-3f) << "from 5 towards -4, halfway";
  Run(0.55f);
  EXPECT_EQ(box.transform().position().x, -4.f) << "the first move no longer pulls it to 10";
  Run(0.5f);
  // By now 2.05 s have passed since ScaleTo, just over its 2 s, so it was not restarted by the
  // second move either.
  EXPECT_EQ(box.transform().localScale(), glm::vec3(3.f)) << "the scale tween ran on regardless";
}

TEST_F(TweenTest, RepeatedPulsesReturnToTheOriginalScale) {
  GameObject& star = Make("Star");
  star.transform().SetLocalScale(glm::vec3(2.f));
  Tween::ScalePulse(star, {{"amount", 1.f}, {"time", 1.f}});
  Run(0.5f);
  // The amount is added to the resting scale, 2 + 1 = 3. Taken as a factor of the resting scale it
  // would give 4.
  EXPECT_NEAR(star.transform().localScale().x, 3.f, 1e-3f) << "at the top of the swell";
  // At this moment the star is at 3. The second pulse has to keep the resting scale of 2 from the
  // first, or every interrupted pulse would leave the object a little larger.
  Tween::ScalePulse(star, {{"amount", 1.f}, {"time", 1.f}});  // again, mid-swell
  Run(1.05f);
  EXPECT_EQ(star.transform().localScale(), glm::vec3(2.f));
}

TEST_F(TweenTest, PunchWobblesAndSettlesOnItsRestScale) {
  GameObject& heart = Make("Heart");
  Tween::PunchScale(heart, {{"amount", glm::vec3(0.5f, 0.5f, 0.f)}, {"time", 1.f}});
  float widest = 1.f, narrowest = 1.f;
  // Steps single frames rather than calling Run, because the swings to either side have to be
  // caught between start and end.
  for (int i = 0; i < 60; ++i) {
    world.Frame(1.f / 60);
    widest = std::max(widest, heart.transform().localScale().x);
    narrowest = std::min(narrowest, heart.transform().localScale().x);
    // The amount is 0 on z, so that axis must stay at exactly 1 during the whole wobble.
    EXPECT_EQ(heart.transform().localScale().z, 1.f);
  }
  EXPECT_GT(widest, 1.25f);
  EXPECT_LT(narrowest, 0.9f) << "it swings to both sides";
  // Sixty float steps of 1/60 may add up to slightly less than 1 s, so one more frame makes sure
  // the end is reached.
  world.Frame(1.f / 60);
  EXPECT_EQ(heart.transform().localScale(), glm::vec3(1.f));
}

TEST_F(TweenTest, StopLeavesTheObjectWhereTheTweenLeftIt) {
  GameObject& box = Make("Box");
  Tween::MoveTo(box, {{"x", 10.f}, {"time", 1.f}, {"easetype", "linear"}});
  Run(0.5f);
  Tween::Stop(box);
  Run(0.5f);
  EXPECT_NEAR(box.transform().position().x, 5.f, 1e-3f);
  EXPECT_FALSE(Tween::IsTweening(box));
}

TEST_F(TweenTest, TweensEndWithTheirObjectAndWaitWhileItIsInactive) {
  GameObject& parent = Make("Popup");
  GameObject& child = world.CreateObject("Star", &parent.transform());
  GameObject& hidden = Make("Hidden");
  Tween::ScaleTo(child, {{"scale", 2.f}, {"time", 1.f}});
  Tween::MoveTo(hidden, {{"x", 10.f}, {"time", 1.f}, {"easetype", "linear"}});
  Run(0.25f);
  hidden.SetActive(false);
  // Removed while the child's tween is still running, so the system has to let go of a target that
  // disappears under it.
  world.Remove(parent);  // the child goes with its parent
  Run(0.5f);
  // What remains is the tween of the hidden object: being inactive pauses a tween, being removed
  // ends it.
  EXPECT_EQ(system->count(), 1u);
  EXPECT_NEAR(hidden.transform().position().x, 2.5f, 1e-3f) << "inactive: the tween waits";
  hidden.SetActive(true);
  Run(0.25f);
  // Only 0.25 + 0.25 s count. Had the tween advanced during the inactive half second, it would be
  // at 10 by now.
  EXPECT_NEAR(hidden.transform().position().x, 5.f, 1e-3f);
}

TEST_F(TweenTest, BadParametersAreNamedInAWarningAndTheRestStillRuns) {
  struct Case {
    const char* what;
    TweenArgs args;
    const char* warning;
  };
  // Each case pairs one bad parameter with a usable x or y, so there is still something to move
  // once the bad one is dropped.
  const Case cases[] = {
      {"unknown name", {{"x", 10.f}, {"speed", 3.f}}, "unknown parameter 'speed'"},
      {"time as text", {{"x", 10.f}, {"time", "slow"}}, "parameter 'time' must be a finite number"},
      {"negative time", {{"x", 10.f}, {"time", -1.f}}, "parameter 'time' must not be negative"},
      {"unknown curve", {{"x", 10.f}, {"easetype", "easeOutWobble"}}, "unknown easetype \"easeOutWobble\""},
      {"unknown loop", {{"x", 10.f}, {"looptype", "forever"}}, "unknown looptype \"forever\""},
      {"flag as number", {{"x", 10.f}, {"islocal", 1}}, "parameter 'islocal' must be true or false"},
      {"not a number", {{"x", std::nanf("")}, {"y", 10.f}}, "parameter 'x' must be a finite number"},
      {"vector as number", {{"position", 4.f}, {"x", 10.f}}, "parameter 'position' must be a vector"},
      {"name for another request", {{"x", 10.f}, {"amount", 2.f}}, "parameter 'amount' is not used"},
  };
  log::SetMuted(true);
  for (const Case& c : cases) {
    GameObject& box = Make("Crate");
    // A new capture for each case, so a warning from an earlier one cannot satisfy the check.
    // Muting silences the output but the capture still records.
    log::Capture capture;
    Tween::MoveTo(box, c.args);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.warning)) << c.what;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Tween.MoveTo on 'Crate'")) << c.what;
    EXPECT_TRUE(Tween::IsTweening(box)) << c.what << ": the usable parameters still make a tween";
  }
  log::SetMuted(false);
}

TEST_F(TweenTest, RequestWithoutTargetOrSystemDoesNothingButSaysSo) {
  log::SetMuted(true);
  GameObject& box = Make("Box");
  {
    log::Capture capture;
    // A time alone names no axis to move, so no tween is made at all, unlike the cases above where
    // a usable target remained.
    Tween::MoveTo(box, {{"time", 1.f}});
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "nothing to tween"));
    EXPECT_FALSE(Tween::IsTweening(box));
  }
  {
    log::Capture capture;
    Tween::PunchScale(box, {{"amount", 1.f}, {"easetype", "linear"}});
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "Tween.PunchScale on 'Box': parameter 'easetype' is not used"));
  }
  World bare;  // no InstallTweens
  GameObject& lonely = bare.CreateObject("Lonely");
  Tween::MoveTo(lonely, {{"x", 1.f}});
  bare.Frame(1.f / 60);
  EXPECT_EQ(lonely.transform().position().x, 0.f);
  EXPECT_FALSE(Tween::IsTweening(lonely));
  log::SetMuted(false);
}

}  // namespace
}  // namespace bf::tween::test
