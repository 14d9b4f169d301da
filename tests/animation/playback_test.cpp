// Time, cross-fades, events and hooks: what an animated character shows and hears each frame.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cmath>

#include "animator_fixture.h"
#include "bf/animation/euler.h"

namespace bf::anim::test {
namespace {

// Turns +Z by the rotation and measures its heading from +Z towards +X, in degrees. A 90 degree
// turn about Y gives forward (1, 0, 0), and atan2(1, 0) is 90.
float YawDegreesOf(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Each track has a single key, so both poses stand still and a blended value depends on the fade
// weight alone, not on the time within a clip. Stand moves the arm without rotating it and Turn
// rotates it without moving it, which gives the tests channels that just one side of the fade
// animates.
constexpr const char* kFadeClips = R"(
clips:
  - name: Stand
    length: 1
    loop: true
    tracks:
      Body: {position: [{time: 0, value: [0, 0, 0]}], rotation: [{time: 0, value: [0, 0, 0]}]}
      Body/ArmL: {position: [{time: 0, value: [0, 2, 0]}]}
  - name: Turn
    length: 1
    loop: true
    tracks:
      Body: {position: [{time: 0, value: [2, 0, 4]}], rotation: [{time: 0, value: [0, 90, 0]}]}
      Body/ArmL: {rotation: [{time: 0, value: [0, 90, 0]}]}
)";

// The fade lasts 0.5 seconds, so one update of 0.25 lands exactly halfway.
constexpr const char* kFadeController = R"(
parameters: [{name: Go, type: trigger}]
states: [{name: Stand, clip: Stand}, {name: Turn, clip: Turn}]
transitions:
  - {from: Stand, to: Turn, duration: 0.5, conditions: [{parameter: Go, mode: If}]}
)";

// At weight 0.5 the body lies between (0, 0, 0) and (2, 0, 4), at x 1 and z 2, and its yaw lies
// between 0 and 90, at 45.
TEST(CrossFade, HalfwayGivesTheMidpointPose) {
  Animator animator = MakeAnimator(kFadeClips, kFadeController);
  animator.SetTrigger("Go");
  // One update both takes the trigger and spends its whole 0.25 seconds on the fade. If the fade
  // started only on the next update, the weight here would still be 0.
  animator.Update(0.25f);
  ASSERT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.GetNextStateInfo().name, "Turn");
  const PartPose* body = animator.GetPose().Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->position.x, 1.0f, 1e-5f);
  EXPECT_NEAR(body->position.z, 2.0f, 1e-5f);
  EXPECT_NEAR(YawDegreesOf(body->rotation), 45.0f, 1e-3f);

  // The second quarter second uses up the 0.5, so Turn stops being the next state and becomes the
  // current one.
  animator.Update(0.25f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Turn");
  EXPECT_NEAR(YawDegreesOf(animator.GetPose().Find("Body")->rotation), 90.0f, 1e-3f);
}

// Both animators run the same fade and differ only in the arm's rest pose, so any difference
// between the results comes from SetRestPose.
TEST(CrossFade, ChannelOnlyOneSideAnimatesFadesAgainstTheRestPose) {
  Animator withoutRest = MakeAnimator(kFadeClips, kFadeController);
  Animator withRest = MakeAnimator(kFadeClips, kFadeController);
  PartPose rest;
  rest.position = {0, 1, 0};
  // Both channels are needed: the rest position stands in for the one Turn lacks, and the rest
  // rotation for the one Stand lacks.
  rest.Mark(Channel::Position);
  rest.Mark(Channel::Rotation);  // identity
  withRest.SetRestPose("Body/ArmL", rest);
  // The loop goes over pointers because a braced list of Animator values would hold copies, and
  // the updates would not reach the two animators checked below.
  for (Animator* animator : {&withoutRest, &withRest}) {
    animator->SetTrigger("Go");
    animator->Update(0.25f);
  }
  const PartPose& plain = *withoutRest.GetPose().Find("Body/ArmL");
  const PartPose& rested = *withRest.GetPose().Find("Body/ArmL");
  EXPECT_NEAR(plain.position.y, 2.0f, 1e-5f);  // Turn lacks the arm's position: Stand's is kept as it is
  // The same rule in the other direction: Stand has no arm rotation, so Turn's 90 degrees apply in
  // full even at half weight.
  EXPECT_NEAR(YawDegreesOf(plain.rotation), 90.0f, 1e-3f);
  EXPECT_NEAR(rested.position.y, 1.5f, 1e-5f);  // halfway from Stand's 2 to the rest 1
  // Halfway from the identity rest rotation to Turn's 90 degrees.
  EXPECT_NEAR(YawDegreesOf(rested.rotation), 45.0f, 1e-3f);
}

// Body moves evenly along x at 2 units per second, so x shows which point of the clip is being
// sampled: 0.5 seconds in, it is 1.
constexpr const char* kSlideClip = R"(
clips:
  - name: Slide
    length: 2
    loop: true
    tracks: {Body: {position: [{time: 0, value: [0, 0, 0]}, {time: 2, value: [4, 0, 0]}]}}
)";

TEST(Playback, NormalisedTimeGrowsPastOneWhileTheClipLoops) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    // The state's own loop setting decides here: the clip says true in both runs, yet the second
    // must play once. The doubled braces are fmt escapes for literal YAML braces.
    Animator animator = MakeAnimator(
        kSlideClip, fmt::format("states: [{{name: S, clip: Slide, loop: {}}}]", loop ? "true" : "false"));
    for (int i = 0; i < 6; ++i) animator.Update(0.5f);
    // Six steps of 0.5 make 3 seconds, and 3 / 2 is 1.5. The reported time is neither wrapped by
    // looping nor clamped at the end of a clip that plays once; only the sampled pose is.
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().length, 2.0f);
    // Half way through the second loop, or held at the end of a clip that plays once.
    EXPECT_NEAR(BodyX(animator), loop ? 2.0f : 4.0f, 1e-5f);
  }
}

// The two factors multiply: 2 * 0.25 plays at half speed, so one second covers 0.5 seconds of the
// 2 second clip, which is 0.25 normalised and x = 1. With the default Rate of 1 the same update
// would reach 1.0.
TEST(Playback, SpeedParameterMultipliesTheStateSpeed) {
  Animator animator = MakeAnimator(kSlideClip, R"(
parameters: [{name: Rate, type: float, default: 1}]
states: [{name: S, clip: Slide, speed: 2, speedParameter: Rate}]
)");
  animator.SetFloat("Rate", 0.25f);
  animator.Update(1.0f);
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.25f, 1e-6f);
  EXPECT_NEAR(BodyX(animator), 1.0f, 1e-5f);
}

// One run of a one second clip with Start at 0 and Mid at 0.5; expected lists what fires over all
// the steps together.
struct EventCase {
  const char* name;
  bool loop;
  std::vector<float> steps;  // dt of each Update
  std::vector<std::string> expected;
};

// A step fires the events after its beginning up to and including its end. In the quarter steps,
// Mid fires as the second step lands on 0.5 and is not repeated by the third, and the fourth step
// reaches 1.0 and so fires the next loop's Start. The very first Start has no earlier step to land
// on it, so it fires with the first step that moves time; updates of 0 fire nothing.
TEST(Events, FireOncePerCrossingInOrder) {
  const EventCase cases[] = {
      {"no time passes", true, {0, 0, 0}, {}},
      {"quarter steps", true, {0.25f, 0.25f, 0.25f, 0.25f}, {"Start", "Mid", "Start"}},
      {"zero first, then a step", true, {0, 0.25f}, {"Start"}},
      {"exactly onto an event, then past it", true, {0.5f, 0.25f}, {"Start", "Mid"}},
      {"across the loop wrap", true, {0.3f, 0.3f, 0.3f, 0.3f}, {"Start", "Mid", "Start"}},
      {"one big step over two and a half loops",
       true,
       {2.6f},
       {"Start", "Mid", "Start", "Mid", "Start", "Mid"}},
      {"a clip that plays once", false, {3.0f, 1.0f}, {"Start", "Mid"}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Mid is written before Start on purpose: the firing order must follow the event times, not
    // the order in the file.
    const std::string clips = fmt::format(R"(
clips:
  - name: Step
    length: 1
    loop: {}
    events: [{{time: 0.5, function: Mid}}, {{time: 0, function: Start}}]
)",
                                          c.loop ? "true" : "false");
    Animator animator = MakeAnimator(clips, "states: [{name: S, clip: Step}]");
    std::vector<std::string> fired;
    animator.SetEventCallback(
        [&](std::string_view function, const EventArgument&) { fired.emplace_back(function); });
    for (float dt : c.steps) animator.Update(dt);
    EXPECT_EQ(fired, c.expected);
  }
}

// A single clip may stand at the top level without a clips list. One update of 0.5 passes all four
// events, so the order of their times fixes the index of each argument below.
TEST(Events, CarryTheirArgument) {
  Animator animator = MakeAnimator(R"(
name: Step
length: 1
events:
  - {time: 0.1, function: FootL, int: 7}
  - {time: 0.2, function: Volume, float: 0.5}
  - {time: 0.3, function: Sound, string: step_gravel}
  - {time: 0.4, function: Plain}
)",
                                   "states: [{name: S, clip: Step}]");
  std::vector<EventArgument> arguments;
  animator.SetEventCallback(
      [&](std::string_view, const EventArgument& argument) { arguments.push_back(argument); });
  animator.Update(0.5f);
  // Fatal on a mismatch, because the lines below index the vector.
  ASSERT_EQ(arguments.size(), 4u);
  EXPECT_EQ(std::get<int>(arguments[0]), 7);
  EXPECT_FLOAT_EQ(std::get<float>(arguments[1]), 0.5f);
  EXPECT_EQ(std::get<std::string>(arguments[2]), "step_gravel");
  // An event without an argument still reaches the callback, with the empty alternative of the
  // variant.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(arguments[3]));
}

TEST(Events, FireFromBothStatesDuringACrossFade) {
  Animator animator = MakeAnimator(R"(
clips:
  - {name: A, length: 1, loop: true, events: [{time: 0.5, function: FromA}]}
  - {name: B, length: 1, loop: true, events: [{time: 0.1, function: FromB}]}
)",
                                   R"(
parameters: [{name: Go, type: trigger}]
states: [{name: A, clip: A}, {name: B, clip: B}]
transitions: [{from: A, to: B, duration: 1, conditions: [{parameter: Go, mode: If}]}]
)");
  std::vector<std::string> fired;
  animator.SetEventCallback(
      [&](std::string_view function, const EventArgument&) { fired.emplace_back(function); });
  // Leaves A at 0.3, short of its event at 0.5, so nothing has fired before the fade begins.
  animator.Update(0.3f);
  animator.SetTrigger("Go");
  // A runs on from 0.3 to 0.6 and passes 0.5, while B starts at 0 and runs to 0.3, passing 0.1.
  // The state being left reports first.
  animator.Update(0.3f);
  EXPECT_EQ(fired, (std::vector<std::string>{"FromA", "FromB"}));
}

// Writes what the Animator tells it, so tests can check order and times.
class RecordingHook : public StateHook {
 public:
  explicit RecordingHook(std::vector<std::string>& journal) : journal_(journal) {}
  void OnStateEnter(Animator&, const StateInfo& state) override { Note("enter", state); }
  void OnStateUpdate(Animator&, const StateInfo& state) override { Note("update", state); }
  void OnStateExit(Animator&, const StateInfo& state) override { Note("exit", state); }

 private:
  // Three fixed decimals let the tests compare whole lines as text without float noise.
  void Note(const char* what, const StateInfo& state) {
    journal_.push_back(fmt::format("{} {} {:.3f}", what, state.name, state.normalizedTime));
  }
  // Not owned: the vector must outlive the hook, so a test declares it before the Animator.
  std::vector<std::string>& journal_;
};

// Long lasts 2 seconds, so each 0.25 step adds 0.125 to its time, and 0.25 to Short's. In the
// update that ends the fade, Long gets its exit call at 0.500 in place of an update, and this
// comes before Short's update.
TEST(Hooks, SeeEnterUpdatesWithNormalisedTimeAndExit) {
  std::vector<std::string> journal;
  HookRegistry hooks;
  // A factory is registered because this hook needs the journal passed to its constructor.
  hooks.Register("Recorder", [&] { return std::make_unique<RecordingHook>(journal); });
  LogSink log;
  Animator animator = MakeAnimator(R"(
clips:
  - {name: Long, length: 2, loop: true}
  - {name: Short, length: 1, loop: true}
)",
                                   R"(
parameters: [{name: Go, type: trigger}]
states:
  - {name: Long, clip: Long, behaviours: [Recorder, NotRegistered]}
  - {name: Short, clip: Short, behaviours: [Recorder]}
transitions: [{from: Long, to: Short, duration: 0.5, conditions: [{parameter: Go, mode: If}]}]
)",
                                   hooks, log.callback());
  // The unknown name costs one log line and does not stop the Recorder listed beside it from being
  // attached.
  EXPECT_EQ(log.lines.size(), 1u);  // NotRegistered
  EXPECT_TRUE(journal.empty());     // nothing runs before the first Update
  animator.Update(0.25f);
  animator.Update(0.25f);
  animator.SetTrigger("Go");
  animator.Update(0.25f);
  animator.Update(0.25f);
  const std::vector<std::string> expected = {
      "enter Long 0.000",  "update Long 0.125",  "update Long 0.250",
      "enter Short 0.000", "update Long 0.375",  "update Short 0.250",  // fading: both states run
      "exit Long 0.500",   "update Short 0.500",
  };
  EXPECT_EQ(journal, expected);
}

// A hook that sets parameters and jumps states from inside Update must not disturb the update in progress.
class JumpingHook : public StateHook {
 public:
  void OnStateUpdate(Animator& animator, const StateInfo& state) override {
    // Play is called while the Animator is still in its own Update, the case under test.
    if (state.normalizedTime >= 0.5f) animator.Play("B");
  }
};

TEST(Hooks, MayJumpStatesFromInsideUpdate) {
  HookRegistry hooks;
  hooks.Register<JumpingHook>("Jumper");
  Animator animator = MakeAnimator(
      kStillClips, "states: [{name: A, clip: A, behaviours: [Jumper]}, {name: B, clip: B}]", hooks);
  animator.Update(0.25f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "A");
  animator.Update(0.25f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "B");
  // B's pose is already out in the same update that made the jump; there is no frame left showing
  // A.
  EXPECT_FLOAT_EQ(BodyX(animator), 1.0f);
}

// Both layers move the right arm: Walk puts it at 1, Aim at 3, and a weight of 0.5 gives 1 + 0.5 *
// (3 - 1) = 2. Aim has no Body track, so the base layer's value stays.
TEST(Layers, LaterLayersOverrideByWeightOnTheirOwnParts) {
  Animator animator = MakeAnimator(R"(
clips:
  - {name: Walk, length: 1, tracks: {Body: {position: [{time: 0, value: [0, 0, 0]}]}, Body/ArmR: {position: [{time: 0, value: [1, 0, 0]}]}}}
  - {name: Aim, length: 1, tracks: {Body/ArmR: {position: [{time: 0, value: [3, 0, 0]}]}}}
)",
                                   R"(
layers:
  - {name: Base, states: [{name: Walk, clip: Walk}]}
  - {name: Upper, weight: 0.5, states: [{name: Aim, clip: Aim}]}
)");
  animator.Update(0.1f);
  EXPECT_FLOAT_EQ(animator.GetPose().Find("Body/ArmR")->position.x, 2.0f);
  EXPECT_FLOAT_EQ(animator.GetPose().Find("Body")->position.x, 0.0f);
  EXPECT_EQ(animator.GetCurrentStateInfo(1).name, "Aim");
}

TEST(Rig, GivesBonePathsFromTheControllerOrARigAsset) {
  Animator animator = MakeAnimator(kStillClips, R"(
rig: {Head: Body/Head, RightHand: Body/ArmR/HandR}
states: [{name: A, clip: A}]
)");
  EXPECT_EQ(animator.GetBoneTransformPath(HumanBone::Head), "Body/Head");
  EXPECT_EQ(animator.GetBoneTransformPath(HumanBone::RightHand), "Body/ArmR/HandR");
  EXPECT_EQ(animator.GetBoneTransformPath(HumanBone::Hips), "");

  // The text is parsed directly; the second argument only gives it a name.
  auto rig = ParseRig("rig: {Hips: Root/Hips}", "robot.rig.yaml");
  ASSERT_TRUE(rig.has_value()) << ToText(rig.error());
  // A rig set later is used in place of the one from the controller, so Hips now has a path.
  animator.SetRig(rig.value());
  EXPECT_EQ(animator.GetBoneTransformPath(HumanBone::Hips), "Root/Hips");
  EXPECT_EQ(animator.GetBoneTransformPath(HumanBone::Head), "");
}

}  // namespace
}  // namespace bf::anim::test
