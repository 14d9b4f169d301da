// The animation-state hook raises its parameter while its state plays, keeps it raised at exactly
// 90 % of the clip and lowers it on the first update past that, and on leaving the state.
#include "bf/animation/scene/animation_system.h"
#include "bf/animation/scene/animator.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "player/fps_animator_smb.h"
#include "register.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>
#include <fstream>

namespace bf::test {
namespace {

// Act lasts exactly one second and does not loop, so seconds spent in it equal its normalised
// time.
constexpr const char* kClips = R"yaml(clips:
  - {name: Idle, length: 1.0, loop: true, tracks: {Body: {position: [{time: 0, value: [0, 1, 0]}]}}}
  - {name: Act, length: 1.0, tracks: {Body: {position: [{time: 0, value: [0, 1, 0]}, {time: 1, value: [0, 2, 0]}]}}}
)yaml";
// Act has no timed way out: only the Leave trigger ends it, so a lowered parameter before that is
// the hook's doing. The text in brackets names the parameter the hook drives.
constexpr const char* kController = R"yaml(name: Actor
parameters:
  - {name: Acting, type: bool}
  - {name: Go, type: trigger}
  - {name: Leave, type: trigger}
defaultState: Idle
states:
  - {name: Idle, clip: Idle}
  - {name: Act, clip: Act, behaviours: ["FPSAnimator_SMB(Acting)"]}
transitions:
  - {from: Idle, to: Act, conditions: [{parameter: Go, mode: If}]}
  - {from: Act, to: Idle, conditions: [{parameter: Leave, mode: If}]}
)yaml";

class StateHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterGameComponents();
    Time::Reset();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("bf_player_hook_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "actor.clips.yaml") << kClips;
    std::ofstream(dir / "actor.controller.yaml") << kController;
    GameObject& root = world.CreateObject("Actor");
    world.CreateObject("Body", &root.transform());
    // The object stays inactive while the two paths are assigned, so the animator becomes active
    // with both already set.
    root.SetActive(false);
    animator = root.AddComponent<Animator>();
    animator->controller = {(dir / "actor.controller.yaml").string()};
    animator->clipLibrary = {(dir / "actor.clips.yaml").string()};
    root.SetActive(true);
    // This step is spent in Idle, before the trigger is set, so each test begins just after the
    // entry into Act.
    animator->Advance(0.1f);
    animator->SetTrigger("Go");
    animator->Advance(0.1f);  // takes the transition: the hook sees the entry
  }
  void TearDown() override {
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                ("bf_player_hook_" + std::to_string(::getpid())));
  }
  World world;
  Animator* animator = nullptr;
};

// The last 0.1 s step of SetUp counts towards the clip, so the checks fall at about 0.8, below the
// limit of 0.9, and then at 0.95, above it.
TEST_F(StateHookTest, RaisedWhilePlayingAndLoweredNearTheEnd) {
  ASSERT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Act");
  EXPECT_TRUE(animator->GetBool("Acting"));
  animator->Advance(0.7f);
  EXPECT_TRUE(animator->GetBool("Acting"));
  animator->Advance(0.15f);
  EXPECT_FALSE(animator->GetBool("Acting"));
}

// The hook is called directly with a hand-made state, since summed time steps could not be relied
// on to hit 0.9 exactly. The parameter is already raised by the entry in SetUp, so the first check
// shows that 0.9 does not lower it.
TEST_F(StateHookTest, ExactlyNinetyPercentStillRaised) {
  game::FPSAnimator_SMB hook("Acting");
  anim::StateInfo state;
  state.normalizedTime = 0.9f;
  hook.OnStateUpdate(*animator, state);
  EXPECT_TRUE(animator->GetBool("Acting"));
  state.normalizedTime = 0.9001f;
  hook.OnStateUpdate(*animator, state);
  EXPECT_FALSE(animator->GetBool("Acting"));
}

TEST_F(StateHookTest, LoweredWhenTheStateIsLeft) {
  // About 0.3 into the clip, far from the 90 % limit, so only leaving the state can lower the
  // parameter.
  animator->Advance(0.2f);
  ASSERT_TRUE(animator->GetBool("Acting"));
  animator->SetTrigger("Leave");
  animator->Advance(0.01f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
  EXPECT_FALSE(animator->GetBool("Acting"));
}

}  // namespace
}  // namespace bf::test
