// State machine behaviour: which transition fires, when, and what it does to parameters.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "animator_fixture.h"

namespace bf::anim::test {
namespace {

struct ConditionCase {
  const char* condition;  // YAML of the one condition on A -> B
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*set)(Animator&);
  bool expectTransition;
};

// The comparisons are strict: 0.5 is not Greater than 0.5, and 1 is not Less than 1. Cases with an
// empty setter rely on parameters without a default starting at 0 or false, which is why NotEqual
// 0 stays in A and IfNot leaves it.
TEST(Transitions, FollowTheirConditions) {
  const ConditionCase cases[] = {
      {"{parameter: Speed, mode: Greater, threshold: 0.5}", [](Animator& a) { a.SetFloat("Speed", 0.6f); },
       true},
      {"{parameter: Speed, mode: Greater, threshold: 0.5}", [](Animator& a) { a.SetFloat("Speed", 0.5f); },
       false},
      {"{parameter: Speed, mode: Less, threshold: -1}", [](Animator& a) { a.SetFloat("Speed", -2.0f); },
       true},
      {"{parameter: Speed, mode: Less, threshold: -1}", [](Animator& a) { a.SetFloat("Speed", 0.0f); },
       false},
      {"{parameter: Weapon, mode: Equals, threshold: 2}", [](Animator& a) { a.SetInteger("Weapon", 2); },
       true},
      {"{parameter: Weapon, mode: Equals, threshold: 2}", [](Animator& a) { a.SetInteger("Weapon", 3); },
       false},
      {"{parameter: Weapon, mode: NotEqual, threshold: 0}", [](Animator& a) { a.SetInteger("Weapon", 1); },
       true},
      {"{parameter: Weapon, mode: NotEqual, threshold: 0}", [](Animator&) {}, false},
      {"{parameter: Weapon, mode: Greater, threshold: 1}", [](Animator& a) { a.SetInteger("Weapon", 2); },
       true},
      {"{parameter: Weapon, mode: Less, threshold: 1}", [](Animator& a) { a.SetInteger("Weapon", 1); },
       false},
      {"{parameter: Grounded, mode: If}", [](Animator& a) { a.SetBool("Grounded", true); }, true},
      {"{parameter: Grounded, mode: If}", [](Animator&) {}, false},
      {"{parameter: Grounded, mode: IfNot}", [](Animator&) {}, true},
      {"{parameter: Grounded, mode: IfNot}", [](Animator& a) { a.SetBool("Grounded", true); }, false},
  };
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.condition);
    // Only the single pair of braces in the conditions list is a placeholder. The condition's own
    // braces need no doubling, as fmt does not parse inserted text again.
    const std::string controller = fmt::format(R"(
parameters:
  - {{name: Speed, type: float}}
  - {{name: Weapon, type: int}}
  - {{name: Grounded, type: bool}}
states:
  - {{name: A, clip: A}}
  - {{name: B, clip: B}}
transitions:
  - {{from: A, to: B, conditions: [{}]}}
)",
                                               c.condition);
    Animator animator = MakeAnimator(kStillClips, controller);
    c.set(animator);
    // The transition has no duration, so one update is enough to make the switch and to show B's
    // pose, with Body at x = 1 instead of 0.
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, c.expectTransition ? "B" : "A");
    EXPECT_FLOAT_EQ(BodyX(animator), c.expectTransition ? 1.0f : 0.0f);
  }
}

// The conditions of one transition are joined by and: Speed alone holds during the first update
// and A stays, and the second update leaves A once Grounded holds too.
TEST(Transitions, NeedEveryCondition) {
  Animator animator = MakeAnimator(kStillClips, R"(
parameters: [{name: Speed, type: float}, {name: Grounded, type: bool}]
states: [{name: A, clip: A}, {name: B, clip: B}]
transitions:
  - from: A
    to: B
    conditions:
      - {parameter: Speed, mode: Greater, threshold: 0.1}
      - {parameter: Grounded, mode: If}
)");
  animator.SetFloat("Speed", 1.0f);
  animator.Update(0.1f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "A");
  animator.SetBool("Grounded", true);
  animator.Update(0.1f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "B");
}

// A waits for nothing, B -> C takes the trigger: a trigger set early must survive until B can use it.
constexpr const char* kTriggerController = R"(
parameters: [{name: Go, type: trigger}, {name: Ready, type: bool}]
states: [{name: A, clip: A}, {name: B, clip: B}, {name: C, clip: C}]
transitions:
  - {from: A, to: B, conditions: [{parameter: Ready, mode: If}]}
  - {from: B, to: C, conditions: [{parameter: Go, mode: If}]}
  - {from: C, to: B, conditions: [{parameter: Go, mode: If}]}
)";

TEST(Triggers, StaySetUntilATransitionConsumesThem) {
  Animator animator = MakeAnimator(kStillClips, kTriggerController);
  animator.SetTrigger("Go");
  // No transition out of A reads Go, so these updates must leave it set. GetBool also reads
  // triggers.
  for (int i = 0; i < 5; ++i) animator.Update(0.1f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "A");
  EXPECT_TRUE(animator.GetBool("Go"));

  animator.SetBool("Ready", true);
  // Go is already set, but an update takes one transition at most: this one stops in B, and B -> C
  // waits for the next.
  animator.Update(0.1f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "B");
  animator.Update(0.1f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "C");
  EXPECT_FALSE(animator.GetBool("Go"));  // spent on B -> C, so C -> B must not follow
  animator.Update(0.1f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "C");
}

TEST(Triggers, ResetTriggerCancelsAPendingOne) {
  Animator animator = MakeAnimator(kStillClips, kTriggerController);
  // Moves to B first, where a pending Go would lead straight to C; in A the test would pass even
  // if the reset did nothing.
  animator.SetBool("Ready", true);
  animator.Update(0.1f);
  animator.SetTrigger("Go");
  animator.ResetTrigger("Go");
  animator.Update(0.1f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "B");
}

TEST(ExitTime, TransitionWaitsForTheExitTime) {
  Animator animator = MakeAnimator(kStillClips, R"(
states: [{name: A, clip: A}, {name: B, clip: B}]
transitions:
  - {from: A, to: B, hasExitTime: true, exitTime: 0.75}
)");
  float startTime = 0.0f;
  // The cap ends the loop if the transition never fires, and the ASSERT below then reports it.
  for (int i = 0; i < 20 && animator.GetCurrentStateInfo().name == "A"; ++i) {
    // Read before the update, so after the loop it holds the time at which the switching update
    // began. The exit time is compared with that: the update from 0.7 to 0.8 passes 0.75 but does
    // not switch, and the one starting at 0.8 does.
    startTime = animator.GetCurrentStateInfo().normalizedTime;
    animator.Update(0.1f);
  }
  ASSERT_EQ(animator.GetCurrentStateInfo().name, "B");
  // The switch happened in the first update that began at or past 0.75, not earlier and not a loop later.
  EXPECT_NEAR(startTime, 0.8f, 1e-4f);
}

// An exit time below 1 offers one chance per loop, at 0.5, 1.5 and so on. If the condition is
// false at that moment the chance is gone, even when the condition becomes true shortly after.
TEST(ExitTime, BelowOneInALoopingStateComesRoundOncePerLoop) {
  Animator animator = MakeAnimator(kStillClips, R"(
parameters: [{name: Attack, type: bool}]
states: [{name: A, clip: A}, {name: B, clip: B}]
transitions:
  - {from: A, to: B, hasExitTime: true, exitTime: 0.5, conditions: [{parameter: Attack, mode: If}]}
)");
  // The sixth update begins at 0.5 and so uses up the first loop's exit point, leaving A at 0.6.
  for (int i = 0; i < 6; ++i) animator.Update(0.1f);  // past 0.5 with the condition false
  animator.SetBool("Attack", true);
  float startTime = 0.0f;
  for (int i = 0; i < 30 && animator.GetCurrentStateInfo().name == "A"; ++i) {
    startTime = animator.GetCurrentStateInfo().normalizedTime;
    animator.Update(0.1f);
  }
  ASSERT_EQ(animator.GetCurrentStateInfo().name, "B");
  EXPECT_NEAR(startTime, 1.5f, 1e-4f);  // the next loop's exit point, not at once
}

// A's own transitions are listed before the Any ones, so a test can tell priority from file order.
// Die leaves out canTransitionToSelf and Flinch sets it, which gives one target of each kind.
constexpr const char* kAnyStateController = R"(
parameters: [{name: Dead, type: bool}, {name: Hit, type: trigger}, {name: Walk, type: bool}]
states: [{name: A, clip: A}, {name: B, clip: B}, {name: Die, clip: C}, {name: Flinch, clip: D}]
transitions:
  - {from: A, to: B, conditions: [{parameter: Walk, mode: If}]}
  - {from: A, to: Flinch, conditions: [{parameter: Walk, mode: If}]}
  - {from: Any, to: Die, conditions: [{parameter: Dead, mode: If}]}
  - {from: Any, to: Flinch, canTransitionToSelf: true, conditions: [{parameter: Hit, mode: If}]}
)";

// Play puts the animator in the start state without an update, so the single update below begins
// there. Die is left out of the list because it may not enter itself.
TEST(AnyState, ReachesTheTargetFromEveryState) {
  for (const char* start : {"A", "B", "Flinch"}) {
    SCOPED_TRACE(start);
    Animator animator = MakeAnimator(kStillClips, kAnyStateController);
    animator.Play(start);
    animator.SetBool("Dead", true);
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Die");
  }
}

// Walk and Dead hold together, and A -> B comes first in the file, yet Die is reached: Any
// transitions are tried before the state's own.
TEST(AnyState, WinsOverTheCurrentStatesOwnTransitions) {
  Animator animator = MakeAnimator(kStillClips, kAnyStateController);
  animator.SetBool("Walk", true);
  animator.SetBool("Dead", true);
  animator.Update(0.1f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Die");
}

TEST(AnyState, RestartsTheSameStateOnlyWhenAllowed) {
  Animator animator = MakeAnimator(kStillClips, kAnyStateController);
  animator.SetBool("Dead", true);
  animator.Update(0.1f);
  for (int i = 0; i < 4; ++i) animator.Update(0.1f);
  // Dead still holds, but Die may not restart itself: its time keeps running.
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "Die");
  // One update to enter and four more make 5 * 0.1. A restart on every update would leave it at
  // 0.1.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);

  // Dead has to be cleared first, or it would pull the character back from Flinch to Die.
  animator.SetBool("Dead", false);
  animator.SetTrigger("Hit");
  animator.Update(0.1f);
  // Takes Flinch to 0.5, so that a restart, ending at 0.1, differs clearly from simply running on
  // to 0.6.
  for (int i = 0; i < 4; ++i) animator.Update(0.1f);
  ASSERT_EQ(animator.GetCurrentStateInfo().name, "Flinch");
  animator.SetTrigger("Hit");
  animator.Update(0.1f);  // restarts Flinch at 0 and advances it by one update
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.1f, 1e-4f);
}

// Warnings are counted by name: two writes to Sped give one line, the two wrong-typed writes to
// Speed a second, Nope a third and the missing state a fourth.
TEST(Parameters, UnknownNamesAndWrongTypesWarnOnceAndChangeNothing) {
  LogSink log;
  Animator animator = MakeAnimator(kStillClips, R"(
parameters: [{name: Speed, type: float, default: 0.25}, {name: Go, type: trigger}]
states: [{name: A, clip: A}]
)",
                                   {}, log.callback());
  animator.SetFloat("Sped", 1.0f);
  animator.SetFloat("Sped", 2.0f);
  // Reading an unknown float yields 0 and adds no line for a name already reported.
  EXPECT_EQ(animator.GetFloat("Sped"), 0.0f);
  EXPECT_EQ(log.lines.size(), 1u);
  animator.SetBool("Speed", true);  // a float is not a bool
  animator.SetInteger("Speed", 3);  // same name: already reported
  animator.SetTrigger("Nope");
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.25f);  // the default, untouched by the mismatches
  animator.Update(0.1f);
  // A jump to an unknown state leaves the current one running.
  animator.Play("Missing");
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "A");
  EXPECT_EQ(log.lines.size(), 4u);
}

// Other becomes true while A is fading out, and A -> C would accept it, but the fade keeps B as
// its target. After 0.1 + 0.1 + 0.2 seconds the 0.4 is used up and B is current; B has no
// transition of its own that could take Other.
TEST(CrossFade, IsNotInterruptedByTransitionsThatBecomeTrue) {
  Animator animator = MakeAnimator(kStillClips, R"(
parameters: [{name: Go, type: trigger}, {name: Other, type: trigger}]
states: [{name: A, clip: A}, {name: B, clip: B}, {name: C, clip: C}]
transitions:
  - {from: A, to: B, duration: 0.4, conditions: [{parameter: Go, mode: If}]}
  - {from: A, to: C, conditions: [{parameter: Other, mode: If}]}
)");
  animator.SetTrigger("Go");
  animator.Update(0.1f);
  animator.SetTrigger("Other");
  animator.Update(0.1f);
  EXPECT_EQ(animator.GetNextStateInfo().name, "B");
  animator.Update(0.2f);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "B");
  EXPECT_TRUE(animator.GetBool("Other"));  // never used, so still pending
}

TEST(Play, JumpsAndCancelsACrossFade) {
  Animator animator = MakeAnimator(kStillClips, R"(
parameters: [{name: Go, type: trigger}]
states: [{name: A, clip: A}, {name: B, clip: B}, {name: C, clip: C}]
transitions:
  - {from: A, to: B, duration: 1, conditions: [{parameter: Go, mode: If}]}
)");
  animator.SetTrigger("Go");
  animator.Update(0.1f);
  ASSERT_TRUE(animator.IsInTransition());
  // The arguments after the name are the layer and the normalised start time. The jump acts at
  // once: state, time and pose are all checked with no update in between.
  animator.Play("C", 0, 0.5f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "C");
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(BodyX(animator), 2.0f);
}

}  // namespace
}  // namespace bf::anim::test
