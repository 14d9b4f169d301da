// The Animator component on scene objects: poses child parts, delivers clip events to component
// methods in scaled time, starts transitions from parameters, finds bones and runs game hooks.
#include "bf/animation/scene/animation_assets.h"
#include "bf/animation/scene/animation_system.h"
#include "bf/animation/scene/animator.h"
#include "bf/animation/scene/animator_hooks.h"
#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace bf::test {
namespace {

// Both clips key the same channel, so the arm's height tells which clip plays and how far it is.
// Wave rises linearly from 0 to 2 over one second, so y is twice the clip time: 0.5 s gives 1.0.
// One of its events names a method that StepListener has, the other names one that no component
// here offers.
constexpr const char* kClips = R"yaml(clips:
  - name: Idle
    length: 1.0
    loop: true
    tracks:
      Body/Arm:
        position: [{time: 0, value: [0, 0, 0]}]
  - name: Wave
    length: 1.0
    loop: true
    tracks:
      Body/Arm:
        position: [{time: 0, value: [0, 0, 0]}, {time: 1, value: [0, 2, 0]}]
    events:
      - {time: 0.5, function: FootStep, int: 3}
      - {time: 0.75, function: NobodyListens}
)yaml";

// Go leads both ways between the two states, so one trigger set twice goes to Wave and back.
// Raised appears in no condition; only the Flag behaviour on Wave writes it, which makes it a
// clean sign that the hook ran. The rig names a single bone, leaving the others unresolved.
constexpr const char* kController = R"yaml(name: Waver
parameters:
  - {name: Go, type: trigger}
  - {name: Raised, type: bool}
rig:
  Head: Body/Head
states:
  - {name: Idle, clip: Idle}
  - {name: Wave, clip: Wave, behaviours: ["Flag(Raised)"]}
transitions:
  - {from: Idle, to: Wave, conditions: [{parameter: Go, mode: If}]}
  - {from: Wave, to: Idle, conditions: [{parameter: Go, mode: If}]}
)yaml";

// One folder per process: ctest runs the cases of this file in parallel processes.
std::filesystem::path AssetDir() {
  return std::filesystem::temp_directory_path() / ("bf_animation_scene_test_" + std::to_string(getpid()));
}

std::string WriteAsset(const std::string& name, const std::string& text) {
  std::filesystem::create_directories(AssetDir());
  const auto path = AssetDir() / name;
  // The temporary stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before the path is handed out.
  std::ofstream(path) << text;
  return path.string();
}

// Receives the clip event "FootStep" and remembers when it came.
class StepListener : public Component {
 public:
  std::vector<int> steps;
  std::vector<double> times;
  void FootStep(int foot) {
    steps.push_back(foot);
    // Stamped with game time, so a test can measure the gap between two deliveries.
    times.push_back(Time::time());
  }
};

// Raises the bool parameter named in the controller while its state plays.
class FlagHook : public AnimatorStateHook {
 public:
  // The argument is the text between the parentheses in "Flag(Raised)". It is copied into a string
  // because a view would not keep the text alive.
  explicit FlagHook(std::string_view parameter) : parameter_(parameter) {}
  void OnStateEnter(Animator& animator, const anim::StateInfo&) override {
    animator.SetBool(parameter_, true);
    // Noting the owner's name proves that the hook was given the component on the scene object,
    // not just some animator state.
    entered.push_back(animator.gameObject().name());
  }
  void OnStateExit(Animator& animator, const anim::StateInfo&) override {
    animator.SetBool(parameter_, false);
  }
  // Static because the tests never hold a hook instance. It outlives a single case when several
  // run in one process, so SetUp clears it.
  static inline std::vector<std::string> entered;

 private:
  std::string parameter_;
};

class AnimatorScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock and the log switch are global to the process. They are reset here and again in
    // TearDown, so a time scale left at 0 by one case cannot freeze the next.
    Time::Reset();
    log::SetMuted(true);
    // Clip events and controller behaviours refer to code by name, so "FootStep" and "Flag" must
    // be registered under exactly the names used in the YAML.
    ClassRegistry::Get().Register<StepListener>("StepListener").Method("FootStep", &StepListener::FootStep);
    AnimatorHooks::Register<FlagHook>("Flag");
    FlagHook::entered.clear();
    InstallAnimation(world);
  }
  void TearDown() override {
    Time::Reset();
    log::SetMuted(false);
    std::filesystem::remove_all(AssetDir());
  }

  // A character "name" with parts Body, Body/Arm (at a rest height of 5) and Body/Head.
  Animator& MakeCharacter(const std::string& name) {
    GameObject& root = world.CreateObject(name);
    GameObject& body = world.CreateObject("Body", &root.transform());
    GameObject& arm = world.CreateObject("Arm", &body.transform());
    world.CreateObject("Head", &body.transform());
    // The rest height of 5 lies outside the 0 to 2 range of the clips, so a height within that
    // range can only come from the clip. The 90 degree turn below is the counterpart: no track
    // touches it, so it must survive.
    arm.transform().SetLocalPosition({0, 5, 0});
    arm.transform().SetLocalEulerAngles({0, 90, 0});
    root.SetActive(false);  // fields first, as the scene loader sets them before activation
    auto* animator = root.AddComponent<Animator>();
    animator->controller = {controllerPath};
    animator->clipLibrary = {clipsPath};
    // The listener sits on the same object as the Animator, which is where clip events look for
    // their method.
    root.AddComponent<StepListener>();
    root.SetActive(true);
    return *animator;
  }
  // Dereferences the result of Find unchecked, so it may only be used on objects built by
  // MakeCharacter.
  Transform& Arm(Animator& a) { return *a.transform().Find("Body/Arm"); }
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) world.Frame(dt);
  }

  World world;
  // These initialisers write the files while the fixture is constructed, before SetUp and before a
  // character can ask for them. TearDown deletes the folder, and the next case's fixture writes it
  // anew.
  std::string clipsPath = WriteAsset("waver.clips.yaml", kClips);
  std::string controllerPath = WriteAsset("waver.controller.yaml", kController);
};

TEST_F(AnimatorScene, ClipMovesTheChildPartAndLeavesUnanimatedChannels) {
  Animator& animator = MakeCharacter("hero");
  animator.Play("Wave");
  // Five frames of 0.1 s reach clip time 0.5, where y = 2 * 0.5 = 1.0.
  Frames(5, 0.1f);
  EXPECT_NEAR(Arm(animator).localPosition().y, 1.0f, 1e-4f) << "half way up the 2 m wave";
  EXPECT_NEAR(Arm(animator).localEulerAngles().y, 90.f, 1e-3f) << "the clip has no rotation track";
  animator.transform().SetPosition({10, 0, 0});
  EXPECT_NEAR(Arm(animator).position().x, 10.f, 1e-4f) << "the pose is local to the parent part";

  animator.speed = 0.5f;
  // Two frames of 0.1 s at half speed add 0.1 s of clip: 0.5 + 0.1 = 0.6, so y = 1.2.
  Frames(2, 0.1f);
  EXPECT_NEAR(Arm(animator).localPosition().y, 1.2f, 1e-4f) << "speed 0.5 plays 0.1 s of clip in 0.2 s";
}

TEST_F(AnimatorScene, EventCallsTheComponentMethodAtItsClipTimeAndNotWhilePaused) {
  Animator& animator = MakeCharacter("hero");
  auto& listener = *animator.gameObject().GetComponent<StepListener>();
  animator.Play("Wave");
  Frames(2, 0.2f);
  EXPECT_TRUE(listener.steps.empty()) << "0.4 s played, the event is at 0.5 s";

  Time::SetTimeScale(0.f);
  // Set during the pause to show that a pending trigger waits as well. It is withdrawn before time
  // resumes, otherwise Wave would leave for Idle and the events below would not come.
  animator.SetTrigger("Go");
  Frames(30, 0.2f);
  EXPECT_TRUE(listener.steps.empty()) << "time scale 0 freezes the clip and its events";
  EXPECT_NEAR(Arm(animator).localPosition().y, 0.8f, 1e-4f);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Wave") << "no transition starts while paused";
  animator.ResetTrigger("Go");

  Time::SetTimeScale(1.f);
  // Opened before the clip first passes 0.75 s, so it sees the warnings of both loops. It records
  // even though the log is muted.
  log::Capture capture;
  // Moves the clip from 0.4 to 0.6 s, across the event at 0.5.
  Frames(1, 0.2f);
  EXPECT_EQ(listener.steps, (std::vector<int>{3}));
  Frames(6, 0.2f);  // to 1.8 s of clip: past 0.75 and 1.75, and 1.5
  EXPECT_EQ(listener.steps, (std::vector<int>{3, 3}));
  ASSERT_EQ(listener.times.size(), 2u);
  // The deliveries fall in the frames ending at 0.6 and 1.6 s of clip, five frames of 0.2 s apart.
  EXPECT_NEAR(listener.times[1] - listener.times[0], 1.0, 1e-5) << "once per loop";
  int warnings = 0;
  for (const LogLine& line : capture.lines())
    if (line.text.find("animation event 'NobodyListens' has no receiver") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1) << "an event nobody receives is reported once, not every loop";
}

TEST_F(AnimatorScene, TriggerStartsTheTransitionAndHooksSeeTheComponent) {
  Animator& animator = MakeCharacter("hero");
  Frames(1, 0.1f);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Idle");
  EXPECT_FALSE(animator.GetBool("Raised"));

  animator.SetTrigger("Go");
  EXPECT_TRUE(animator.GetBool("Go")) << "set until a transition takes it";
  // Taking the trigger matters because Wave to Idle waits for the same Go: left set, it would send
  // the animator straight back on a later frame.
  Frames(1, 0.1f);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Wave");
  EXPECT_FALSE(animator.GetBool("Go")) << "the transition consumed the trigger";
  EXPECT_TRUE(animator.GetBool("Raised")) << "the game hook raised its parameter on entry";
  EXPECT_EQ(FlagHook::entered, (std::vector<std::string>{"hero"}));

  animator.SetTrigger("Go");
  Frames(1, 0.1f);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Idle");
  EXPECT_FALSE(animator.GetBool("Raised")) << "lowered on exit";
}

TEST_F(AnimatorScene, DisabledAnimatorHoldsItsPose) {
  Animator& animator = MakeCharacter("hero");
  animator.Play("Wave");
  Frames(2, 0.1f);
  animator.SetEnabled(false);
  Frames(3, 0.1f);
  // Two frames played 0.2 s, hence y = 0.4. Had the three disabled frames counted, the clip would
  // stand at 0.5 s and y at 1.0.
  EXPECT_NEAR(Arm(animator).localPosition().y, 0.4f, 1e-4f);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-4f);
}

TEST_F(AnimatorScene, BonesResolveToChildPartsThroughTheControllerOrARigAsset) {
  Animator& hero = MakeCharacter("hero");
  EXPECT_EQ(hero.GetBoneTransform(anim::HumanBone::Head), hero.transform().Find("Body/Head"));
  EXPECT_EQ(hero.GetBoneTransform(anim::HumanBone::RightHand), nullptr) << "not in the rig";

  Animator& other = MakeCharacter("other");
  // Maps Head to the arm, which is anatomically wrong on purpose: the controller's own rig says
  // Body/Head, so the answer shows that the rig asset takes precedence.
  other.rig = {WriteAsset("arm_head.rig.yaml", "rig: {Head: Body/Arm}\n")};
  EXPECT_EQ(other.GetBoneTransform(anim::HumanBone::Head), other.transform().Find("Body/Arm"));
}

TEST_F(AnimatorScene, AssetsAreSharedAndBrokenOnesReportedOnceWithoutCrashing) {
  Animator& a = MakeCharacter("a");
  Animator& b = MakeCharacter("b");
  ASSERT_NE(a.runtime(), nullptr);
  // Compares addresses, not contents: both animators must refer to the same loaded controller
  // object.
  EXPECT_EQ(&a.runtime()->controller(), &b.runtime()->controller()) << "one controller per path";

  log::Capture capture;
  const std::string broken =
      WriteAsset("broken.controller.yaml", "name: Broken\nstates:\n  - {name: Idle, clip: Missing}\n");
  int errors = 0;
  for (Animator* animator : {&a, &b}) {
    // Swapped on animators that are already active. The next call to runtime() must notice the new
    // path and give null instead of the controller loaded before.
    animator->controller = {broken};
    EXPECT_EQ(animator->runtime(), nullptr);
    animator->SetTrigger("Go");  // harmless on a broken animator
    EXPECT_FALSE(animator->GetBool("Go"));
  }
  // Frames run with both animators broken, to show that updating them neither crashes nor reports
  // the error again.
  Frames(2, 0.1f);
  for (const LogLine& line : capture.lines())
    if (line.level == LogLevel::Error && line.text.find("broken.controller.yaml:3:") != std::string::npos)
      ++errors;
  EXPECT_EQ(errors, 1) << "file and line, once for both animators";
}

}  // namespace
}  // namespace bf::test
