/*
 * Plays frames of 0.1 s and checks how scaled time drives routines, calls scheduled with Invoke,
 * and slow motion. Time is kept in statics rather than in the World, so the fixture resets it
 * before and after each test. Routines and scheduled calls advance only with scaled time and end
 * with their object, while slow motion counts down over played frames and stands still during a
 * pause.
 */
#include "bf/core/time.h"
#include "recorder.h"

#include <gtest/gtest.h>

namespace bf::test {
namespace {

class Timing : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRecorder();
    Calls().clear();
    Time::Reset();
  }
  // Keeps a changed time scale or an unfinished slow motion from reaching tests outside this
  // fixture.
  void TearDown() override { Time::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1f);
  }
  World world;
};

// The stage number tells how many waits the routine has passed: 1 is before the first, 4 is after
// the last.
class Waiter : public Component {
 public:
  int stage = 0;
  Routine Run() {
    stage = 1;
    co_await WaitForSeconds{0.5f};
    stage = 2;
    co_await NextFrame{};
    stage = 3;
    co_await EndOfFrame{};
    stage = 4;
  }
};

TEST_F(Timing, RoutineWaitsScaledSecondsThenFrames) {
  Waiter* w = world.CreateObject("w").AddComponent<Waiter>();
  w->StartRoutine(w->Run());
  EXPECT_EQ(w->stage, 1) << "runs synchronously to its first wait";
  Frames(4);  // 0.4 s
  EXPECT_EQ(w->stage, 1);
  Frames(1);  // 0.5 s: resumes, then waits for the next frame
  EXPECT_EQ(w->stage, 2);
  Frames(1);  // next frame: resumes, then ends at this frame's end
  EXPECT_EQ(w->stage, 4);
}

TEST_F(Timing, TimeScaleZeroFreezesRoutinesAndScheduledCalls) {
  Waiter* w = world.CreateObject("w").AddComponent<Waiter>();
  Recorder* r = world.CreateObject("r").AddComponent<Recorder>();
  w->StartRoutine(w->Run());
  r->Invoke("Ping", 0.3f);
  Time::SetTimeScale(0.f);
  // Two seconds' worth of frames, well past both the 0.5 s wait and the 0.3 s call, yet neither
  // may move at scale 0.
  Frames(20);
  EXPECT_EQ(w->stage, 1);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r.ping"), 0);
  Time::SetTimeScale(1.f);
  // 0.7 s covers the whole wait again, plus the next frame and its end. Both delays start from
  // nothing here, since the frozen frames added no time.
  Frames(7);
  EXPECT_EQ(w->stage, 4);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r.ping"), 1);
}

TEST_F(Timing, RoutinesStopWhenTheObjectIsDeactivatedOrRemoved) {
  GameObject& a = world.CreateObject("a");
  Waiter* wa = a.AddComponent<Waiter>();
  wa->StartRoutine(wa->Run());
  a.SetActive(false);
  a.SetActive(true);
  // 1 s is twice the routine's first wait, so one that had only been paused would have moved on by
  // now.
  Frames(10);
  EXPECT_EQ(wa->stage, 1) << "deactivation ended the routine for good";

  GameObject& b = world.CreateObject("b");
  Waiter* wb = b.AddComponent<Waiter>();
  wb->StartRoutine(wb->Run());
  world.Remove(b);
  Frames(10);  // must not resume into a freed component (the sanitizers watch this)
  EXPECT_FALSE(world.Find("b"));
}

TEST_F(Timing, ScheduledCallsRunInDueOrderAndDieWithTheirObject) {
  GameObject& o = world.CreateObject("o");
  Recorder* r = o.AddComponent<Recorder>();
  r->label = "a";
  Recorder* r2 = world.CreateObject("p").AddComponent<Recorder>();
  r2->label = "b";
  // Scheduled first but due last, so running calls in the order they were scheduled would give b
  // before a.
  r2->Invoke("Ping", 0.25f);
  r->Invoke("Ping", 0.15f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  Calls().clear();
  // Reaches 0.3 s: a is due in the second frame (0.15 <= 0.2) and b in the third (0.25 <= 0.3).
  Frames(3);
  std::vector<std::string> pings;
  for (auto& c : Calls())
    if (c.ends_with(".ping")) pings.push_back(c);
  EXPECT_EQ(pings, (std::vector<std::string>{"a.ping", "b.ping"}));

  r->Invoke("Ping", 0.5f);
  // The removal takes effect at the end of the next frame, at 0.1 s, long before the call is due
  // at 0.5 s.
  world.Remove(o);
  Calls().clear();
  Frames(10);
  EXPECT_TRUE(std::none_of(Calls().begin(), Calls().end(), [](auto& c) { return c == "a.ping"; }));
}

TEST_F(Timing, UnknownScheduledMethodIsRefusedAtOnce) {
  Recorder* r = world.CreateObject("o").AddComponent<Recorder>();
  r->Invoke("Missing", 0.1f);
  EXPECT_FALSE(r->IsInvoking("Missing"));
}

}  // namespace
}  // namespace bf::test

namespace bf::test {
namespace {

class UntilWaiter : public Component {
 public:
  std::shared_ptr<int> flag = std::make_shared<int>(0);
  bool done = false;
  Routine Run() {
    // The predicate holds its own share of the flag and does not reach through the component.
    auto f = flag;
    WaitUntil raised{[f] { return *f != 0; }};
    co_await raised;
    done = true;
  }
};

TEST(Routines, WaitUntilWithACapturingPredicate) {
  World world;
  auto* w = world.CreateObject("w").AddComponent<UntilWaiter>();
  w->StartRoutine(w->Run());
  for (int i = 0; i < 3; ++i) world.Frame(0.1f);
  EXPECT_FALSE(w->done);
  *w->flag = 1;
  // One frame after the flag is raised is enough for the routine to go on.
  world.Frame(0.1f);
  EXPECT_TRUE(w->done);
}

// A hit-stop: scaled time slows for a few frames of play and comes back to its pace by itself.
TEST_F(Timing, SlowMotionSlowsScaledTimeForItsSecondsOfPlayedFrames) {
  Frames(1);
  Time::SlowMotion(0.25f, 0.25f);
  const double before = Time::time();
  // The pace multiplies the frame's 0.1 s: 0.1 * 0.25 = 0.025.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f) << "the rest of this frame already runs slowly";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f) << "the game's own time scale does not show it";
  // The rest is counted in unslowed frame time, the current frame included: 0.1 + 0.1 + 0.1 passes
  // 0.25 only after these two frames.
  Frames(2);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
  Frames(1);  // its 0.25 s are spent at this frame's start
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::slowMotion(), 1.f);
  EXPECT_NEAR(Time::time() - before, 0.025 * 2 + 0.1, 1e-6);
}

TEST_F(Timing, APauseHoldsSlowMotionSoASplitRunPlaysTheSameFrames) {
  // The same three slowed frames of play, with a pause of five frames after the first of them.
  const auto play = [this](bool pause) {
    // The lambda runs twice in one test, and both runs must start from the same state.
    Time::Reset();
    std::vector<float> deltas;
    Time::SlowMotion(0.5f, 0.25f);
    for (int f = 0; f < 6; ++f) {
      if (pause && f == 1) {
        Time::SetTimeScale(0.f);
        Frames(5);
        Time::SetTimeScale(1.f);  // the resume frame plays, as a press before the simulation does
      }
      // Read before the frame is played. After the pause no frame lies between restoring the scale
      // and this read, so SetTimeScale itself has to bring the slowed delta back.
      deltas.push_back(Time::deltaTime());
      Frames(1);
    }
    return deltas;
  };
  const std::vector<float> straight = play(false);
  EXPECT_EQ(play(true), straight);
  EXPECT_FLOAT_EQ(straight[1], 0.05f);
  EXPECT_FLOAT_EQ(straight[5], 0.1f);
}

TEST_F(Timing, ASecondSlowMotionKeepsTheSlowerPaceAndTheLongerRest) {
  Frames(1);
  Time::SlowMotion(0.2f, 0.35f);
  // Faster and shorter than the first, so neither of its numbers may win: the pace stays 0.2 and
  // the rest 0.35.
  Time::SlowMotion(0.5f, 0.15f);
  EXPECT_FLOAT_EQ(Time::slowMotion(), 0.2f);
  // With the current frame that makes 0.4 s, so the 0.35 s run out at the start of the next one. A
  // rest of 0.15 s would have ended within these three.
  Frames(3);
  EXPECT_FLOAT_EQ(Time::slowMotion(), 0.2f) << "the longer rest is kept";
  Frames(1);
  EXPECT_FLOAT_EQ(Time::slowMotion(), 1.f);
}

}  // namespace
}  // namespace bf::test
