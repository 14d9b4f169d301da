// Lower-priority aborts: a Selector re-checks the conditions guarding its earlier children every tick and
// interrupts a running later child when one of them starts to hold.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bf/behaviour/tree_runner.h"
#include "fake_host.h"
#include "recording_task.h"

namespace bf::bt {
namespace {

using testing::FakeHost;
using testing::MustParse;
using testing::TaskLog;
using Events = std::vector<std::string>;

// The attack branch comes first and so has priority, with HeroInRange as its guard. Patrol has no
// tick count and keeps running until something interrupts it. The marker is replaced by the abort
// mode, so both modes are tried on an otherwise identical tree.
constexpr const char* kGuardedPatrol = R"(
root:
  type: Selector
  abort: {ABORT}
  children:
    - type: Sequence
      children:
        - {type: Condition, call: HeroInRange}
        - {type: Action, call: Attack}
    - {type: Record, label: Patrol}
)";

std::string WithAbort(const char* mode) {
  std::string yaml = kGuardedPatrol;
  // 7 is the length of the marker, so exactly the marker is replaced, braces included.
  yaml.replace(yaml.find("{ABORT}"), 7, mode);
  return yaml;
}

// Binds and starts the guarded tree for one abort mode. Attack is scripted to keep running, so the
// branch stays active once it has been entered.
struct NpcFixture {
  explicit NpcFixture(const char* abortMode) : registry(testing::RecordingRegistry(log)), runner(host) {
    // The host's methods are listed before Bind, which checks the tree against them; an empty
    // result means that it found no errors.
    host.methods = testing::AllTestMethods();
    host.scripts["Attack"] = {Status::Running};
    EXPECT_TRUE(runner.Bind(MustParse(WithAbort(abortMode), registry)).empty());
    runner.Start();
  }
  // Members are built in this order whatever the initialiser list says. The registry needs the log
  // and the runner needs the host, so each must stand after what it uses.
  TaskLog log;
  TaskRegistry registry;
  FakeHost host;
  TreeRunner runner;
};

TEST(LowerPriorityAbort, InterruptsTheRunningTaskWhenTheHeroComesInRange) {
  NpcFixture npc("lowerPriority");
  // The first tick both starts and updates the task, so three ticks leave one start and three
  // updates.
  for (int i = 0; i < 3; ++i) npc.runner.Tick(0.1f);
  EXPECT_EQ(npc.log.events, (Events{"start Patrol", "update Patrol", "update Patrol", "update Patrol"}));
  // Take hands over the recorded calls and empties the list, so the later expectations cover only
  // what follows.
  npc.host.Take();
  npc.log.events.clear();

  npc.host.conditions["HeroInRange"] = true;
  EXPECT_EQ(npc.runner.Tick(0.1f), Status::Running);
  EXPECT_EQ(npc.log.events, (Events{"abort Patrol"}));
  // Checked once by the re-evaluation and once more as the restarted sequence runs it.
  EXPECT_EQ(npc.host.Take(), (Events{"?HeroInRange", "?HeroInRange", "Attack"}));

  // While attacking, the guard is the running branch itself: nothing is re-checked, Patrol stays down.
  npc.runner.Tick(0.1f);
  // A second check of the guard would show up here as another "?HeroInRange".
  EXPECT_EQ(npc.host.Take(), (Events{"Attack"}));
  EXPECT_EQ(npc.log.events, (Events{"abort Patrol"}));
}

TEST(LowerPriorityAbort, APlainSelectorKeepsRunningTheLowerBranch) {
  NpcFixture npc("none");
  npc.runner.Tick(0.1f);
  npc.host.conditions["HeroInRange"] = true;
  // The condition now holds, yet with abort "none" the running child goes on: one tick before the
  // change and three after it give four updates and no abort.
  for (int i = 0; i < 3; ++i) npc.runner.Tick(0.1f);
  EXPECT_EQ(npc.log.events,
            (Events{"start Patrol", "update Patrol", "update Patrol", "update Patrol", "update Patrol"}));
  for (const std::string& call : npc.host.calls) EXPECT_NE(call, "Attack");
}

TEST(LowerPriorityAbort, AbortsARunningHostActionAndGuardsOnVariables) {
  FakeHost host;
  host.methods = testing::AllTestMethods();
  // Wander never finishes by itself, so the only way to Flee is through an abort.
  host.scripts["Wander"] = {Status::Running};
  TreeRunner runner(host);
  ASSERT_TRUE(runner
                  .Bind(MustParse(R"(
variables:
  - {name: Alert, type: bool}
root:
  type: Selector
  abort: lowerPriority
  children:
    - type: Sequence
      children:
        - {type: CompareVariable, variable: Alert, op: "==", value: true}
        - {type: Action, call: Flee}
    - {type: Action, call: Wander}
)"))
                  .empty());
  runner.Start();
  runner.Tick(0.1f);
  runner.Tick(0.1f);
  EXPECT_EQ(host.Take(), (Events{"Wander", "Wander"}));
  ASSERT_TRUE(runner.Variables().SetBool("Alert", true));
  runner.Tick(0.1f);
  // The old action is aborted before the new one is called, so the host never has both running.
  // Comparing a variable does not ask the host, hence no "?" entry, unlike a Condition.
  EXPECT_EQ(host.Take(), (Events{"abort Wander", "Flee"}));
}

TEST(LowerPriorityAbort, NeverReTicksAnEarlierBranchThatHasNoConditions) {
  // Re-running an action just to find out whether it would succeed would repeat its side effects.
  FakeHost host;
  host.methods = testing::AllTestMethods();
  host.scripts = {{"X", {Status::Failure}}, {"Wander", {Status::Running}}};
  TreeRunner runner(host);
  ASSERT_TRUE(runner
                  .Bind(MustParse("root: {type: Selector, abort: lowerPriority, children: "
                                  "[{type: Action, call: X}, {type: Action, call: Wander}]}"))
                  .empty());
  runner.Start();
  for (int i = 0; i < 4; ++i) runner.Tick(0.1f);
  // X fails once in the first tick and is not called again in the other three, although it stands
  // before the running child.
  EXPECT_EQ(host.Take(), (Events{"X", "Wander", "Wander", "Wander", "Wander"}));
}

TEST(LowerPriorityAbort, AnInvertedConditionGuardsToo) {
  FakeHost host;
  host.methods = testing::AllTestMethods();
  // Hungry is true, so the inverted guard fails and Idle gets to run. Clearing it later makes the
  // guard hold.
  host.conditions["Hungry"] = true;
  host.scripts["Idle"] = {Status::Running};
  TreeRunner runner(host);
  ASSERT_TRUE(runner
                  .Bind(MustParse("root: {type: Selector, abort: lowerPriority, children: ["
                                  "{type: Inverter, child: {type: Condition, call: Hungry}}, "
                                  "{type: Action, call: Idle}]}"))
                  .empty());
  runner.Start();
  EXPECT_EQ(runner.Tick(0.1f), Status::Running);
  host.conditions["Hungry"] = false;
  host.Take();
  // The guard is the whole first child, so once it holds the Selector succeeds at once and nothing
  // is left running.
  EXPECT_EQ(runner.Tick(0.1f), Status::Success);
  // The first check finds that the guard holds, the abort follows, and the second check comes from
  // running that child afresh.
  EXPECT_EQ(host.Take(), (Events{"?Hungry", "abort Idle", "?Hungry"}));
}

TEST(TaskLifecycle, StopAndTimeLimitEndTasksAsAborted) {
  TaskLog log;
  TaskRegistry registry = testing::RecordingRegistry(log);
  FakeHost host;
  host.methods = testing::AllTestMethods();
  TreeRunner runner(host);
  ASSERT_TRUE(runner
                  .Bind(MustParse("root: {type: Sequence, children: [{type: Record, label: Two, ticks: 2}, "
                                  "{type: TimeLimit, seconds: 0.2, child: {type: Record, label: Slow}}]}",
                                  registry))
                  .empty());
  runner.Start();
  // Four ticks hold five updates, because a tick that finishes one child can go on to the next.
  // Two ends normally after its 2 ticks; Slow would run for ever and is cut off after 0.2 s, that
  // is two steps of 0.1 s. The sequence then begins again with Two.
  for (int i = 0; i < 4; ++i) runner.Tick(0.1f);
  EXPECT_EQ(log.events, (Events{"start Two", "update Two", "update Two", "end Two", "start Slow",
                                "update Slow", "update Slow", "abort Slow", "start Two", "update Two"}));
  log.events.clear();
  // Two has had one of its two updates and is still running, so stopping must report an abort and
  // not a normal end.
  runner.Stop();
  EXPECT_EQ(log.events, (Events{"abort Two"}));
  runner.Stop();
  EXPECT_EQ(log.events, (Events{"abort Two"})) << "stopping twice must not end the task twice";
}

}  // namespace
}  // namespace bf::bt
