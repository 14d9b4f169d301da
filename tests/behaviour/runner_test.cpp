// The per-NPC runner: start/stop/pause/enable, replacing the tree, and variables set from outside.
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
using Events = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so calls, variables and runner state do not carry
// over from one test to the next.
struct RunnerFixture : ::testing::Test {
  RunnerFixture() : runner(host) { host.methods = testing::AllTestMethods(); }
  FakeHost host;
  TreeRunner runner;
};

using Runner = RunnerFixture;

TEST_F(Runner, DoesNothingWhenUnboundStoppedPausedOrDisabled) {
  EXPECT_FALSE(runner.Start()) << "nothing to start without a tree";
  // An empty optional means that the tick did nothing, which is different from any status a tree
  // can return.
  EXPECT_EQ(runner.Tick(0.1f), std::nullopt);
  ASSERT_TRUE(runner.Bind(MustParse("root: {type: Action, call: A}")).empty());
  EXPECT_EQ(runner.Tick(0.1f), std::nullopt) << "bound but not started";
  runner.Start();
  runner.SetPaused(true);
  EXPECT_EQ(runner.Tick(0.1f), std::nullopt);
  runner.SetPaused(false);
  runner.SetEnabled(false);
  EXPECT_EQ(runner.Tick(0.1f), std::nullopt);
  runner.SetEnabled(true);
  runner.Stop();
  EXPECT_EQ(runner.Tick(0.1f), std::nullopt);
  // Covers all the idle ticks above at once: not one of them reached the host.
  EXPECT_TRUE(host.calls.empty());
  runner.Start();
  EXPECT_EQ(runner.Tick(0.1f), Status::Success);
  EXPECT_EQ(host.Take(), Events{"A"});
}

TEST_F(Runner, PauseFreezesProgressAndDisableStartsOver) {
  ASSERT_TRUE(runner
                  .Bind(MustParse("root: {type: Sequence, children: [{type: Action, call: A}, "
                                  "{type: Wait, seconds: 1.0}, {type: Action, call: B}]}"))
                  .empty());
  // Keeps B running after its first call, so that disabling the runner later has an action to
  // abort.
  host.scripts["B"] = {Status::Running};
  runner.Start();
  runner.Tick(0.5f);
  runner.SetPaused(true);
  for (int i = 0; i < 10; ++i) runner.Tick(0.5f);  // a paused NPC's Wait does not progress
  runner.SetPaused(false);
  // The first tick called A and brought the Wait to 0.5 s. The ten paused ticks add nothing, this
  // one brings it to 1.0 s, and B is called in the same tick.
  runner.Tick(0.5f);
  EXPECT_EQ(host.Take(), (Events{"A", "B"}));

  runner.SetEnabled(false);
  // The abort is sent by SetEnabled itself; no tick is needed for the host to hear of it.
  EXPECT_EQ(host.Take(), (Events{"abort B"}));
  runner.SetEnabled(true);
  // Starts at the root with the Wait back at zero: this tick brings it to 0.5 of 1.0 s, so A is
  // called and B is not.
  runner.Tick(0.5f);
  EXPECT_EQ(host.Take(), (Events{"A"})) << "re-enabled runner starts from the root";
}

TEST_F(Runner, RunsOnceWhenNotRestartingOnCompletion) {
  ASSERT_TRUE(runner.Bind(MustParse("root: {type: Action, call: A}")).empty());
  runner.SetRestartWhenComplete(false);
  runner.Start();
  EXPECT_EQ(runner.Tick(0.1f), Status::Success);
  // Finished is a state of its own: the tree stays bound but ticks do nothing until Restart runs
  // it again from the root.
  EXPECT_EQ(runner.State(), RunState::Finished);
  EXPECT_EQ(runner.Tick(0.1f), std::nullopt);
  EXPECT_TRUE(runner.Restart());
  EXPECT_EQ(runner.Tick(0.1f), Status::Success);
  EXPECT_EQ(host.Take(), (Events{"A", "A"}));
}

TEST_F(Runner, ReplaceKeepsVariablesBothTreesDeclareWithTheSameType) {
  testing::TaskLog log;
  TaskRegistry registry = testing::RecordingRegistry(log);
  const auto first = MustParse(R"(
tree: Calm
variables:
  - {name: Target, type: object}
  - {name: Speed, type: float, value: 1.0}
  - {name: OnlyCalm, type: int, value: 5}
root: {type: Record, label: Calm}
)",
                               registry);
  const auto second = MustParse(R"(
tree: Angry
variables:
  - {name: Target, type: object}
  - {name: Speed, type: int, value: 9}
  - {name: OnlyAngry, type: string, value: grr}
root: {type: Record, label: Angry}
)",
                                registry);
  ASSERT_TRUE(runner.Bind(first).empty());
  runner.Start();
  runner.Tick(0.1f);
  ASSERT_TRUE(runner.Variables().SetObject("Target", 42));
  // Speed is a float in the first tree and an int in the second, so this value must not survive
  // the replacement.
  ASSERT_TRUE(runner.Variables().SetFloat("Speed", 3.5f));
  // Extra is declared by neither tree; it exists only because it is set here.
  ASSERT_TRUE(runner.Variables().SetInt("Extra", 1));

  ASSERT_TRUE(runner.Replace(second).empty());
  EXPECT_EQ(runner.CurrentTree()->Name(), "Angry");
  // Both trees declare Target as an object, so the handle set under the first tree is carried
  // over.
  EXPECT_EQ(runner.Variables().Get<ObjectRef>("Target").value().id, 42u);
  EXPECT_EQ(runner.Variables().Get<int>("Speed").value(), 9) << "a type change takes the new default";
  EXPECT_EQ(runner.Variables().Get<std::string>("OnlyAngry").value(), "grr");
  // The second tree declares neither this name nor Extra below, so both are gone, whether the old
  // tree declared them or they were added from outside.
  EXPECT_FALSE(runner.Variables().Has("OnlyCalm"));
  EXPECT_FALSE(runner.Variables().Has("Extra"));

  runner.Tick(0.1f);
  // Neither task sets ticks, so both run until interrupted. That is why Calm ends with an abort
  // and not with a normal end.
  EXPECT_EQ(log.events, (Events{"start Calm", "update Calm", "abort Calm", "start Angry", "update Angry"}))
      << "the running tree is aborted and the new one runs on the next tick";
}

TEST_F(Runner, ReplaceWithABadTreeKeepsTheOldOne) {
  ASSERT_TRUE(runner.Bind(MustParse("root: {type: Action, call: A}")).empty());
  runner.Start();
  // Dance is not among the host's methods, so the new tree is refused with one diagnostic. The old
  // tree keeps running, and the tick below works without another Start.
  const auto errors = runner.Replace(MustParse("root: {type: Action, call: Dance}"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(runner.Tick(0.1f), Status::Success);
  EXPECT_EQ(host.Take(), Events{"A"});
}

// Visits the objects of the list variable its `points` field names, one per tick.
class VisitPoints : public Task {
 public:
  // Keeps a reference to visited, so the vector must outlive every tree that contains this task.
  VisitPoints(TaskFields& fields, std::vector<ObjectId>& visited)
      : variable_(fields.Variable("points")), visited_(visited) {}
  Status OnUpdate(Context& context) override {
    // The list is looked up by name on each update and not kept in the task, so a list replaced
    // from outside is seen on the next tick.
    const Expected<ObjectList> points = context.variables.Get<ObjectList>(variable_);
    // A missing variable, a wrong type and an empty list all fail the node. The empty check also
    // prevents a remainder by zero below.
    if (!points || points->empty()) return Status::Failure;
    // next_ keeps growing and is reduced only here, so the index stays valid when the list
    // shrinks. After 11 and 12 it is 2, and with the new list of one object 2 % 1 is 0, which
    // gives 99.
    visited_.push_back((*points)[next_++ % points->size()]);
    return Status::Running;
  }

 private:
  std::string variable_;
  std::vector<ObjectId>& visited_;
  std::size_t next_ = 0;
};

TEST_F(Runner, PointsSetFromOutsideReachACustomTaskBeforeAndAfterStart) {
  std::vector<ObjectId> visited;
  TaskRegistry registry;
  registry.Register("VisitPoints",
                    [&visited](TaskFields& f) { return std::make_unique<VisitPoints>(f, visited); });
  const auto tree = MustParse(R"(
variables:
  - {name: Points, type: objectList}
root: {type: VisitPoints, points: Points}
)",
                              registry);
  ASSERT_TRUE(runner.Variables().SetObjectList("Points", {11, 12}));  // before the tree is even bound
  // Bind leaves the list set before it in place: the declaration in the tree has no value, yet the
  // first two visits are 11 and 12.
  ASSERT_TRUE(runner.Bind(tree).empty());
  runner.Start();
  runner.Tick(0.1f);
  runner.Tick(0.1f);
  ASSERT_TRUE(runner.Variables().SetObjectList("Points", {99}));
  runner.Tick(0.1f);
  EXPECT_EQ(visited, (std::vector<ObjectId>{11, 12, 99}));
}

TEST_F(Runner, MissingVariableFailsTheNodeWithAMessageNotACrash) {
  ASSERT_TRUE(runner
                  .Bind(MustParse("root:\n  type: Sequence\n  children:\n"
                                  "    - {type: CompareVariable, variable: Target, op: \"!=\", value: 0}\n"
                                  "    - {type: Action, call: A}\n"))
                  .empty());
  runner.Start();
  EXPECT_EQ(runner.Tick(0.1f), Status::Failure);
  // The failed comparison stops the Sequence, so A after it is not called.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(runner.LastError(), "test.yaml:4: CompareVariable: no variable 'Target'");
  ASSERT_EQ(host.logs.size(), 1u);
  runner.Tick(0.1f);
  EXPECT_EQ(host.logs.size(), 1u) << "the same error each frame is logged once";

  ASSERT_TRUE(runner.Variables().SetObject("Target", 7));  // undeclared: setting adds it
  // Target now exists, but as an object, and the literal 0 is an int. Even != between these types
  // is an error and not simply true.
  EXPECT_EQ(runner.Tick(0.1f), Status::Failure) << "object vs int literal is a type error";
  EXPECT_NE(runner.LastError().find("cannot compare object 'Target'"), std::string::npos)
      << runner.LastError();
}

TEST_F(Runner, SetVariableCompareAndLogWorkTogether) {
  ASSERT_TRUE(runner
                  .Bind(MustParse(R"(
variables:
  - {name: Health, type: float, value: 10}
  - {name: Copy, type: float}
root:
  type: Sequence
  children:
    - {type: SetVariable, variable: Health, value: 3}
    - {type: SetVariable, variable: Copy, from: Health}
    - {type: CompareVariable, variable: Copy, op: "<", value: 5}
    - {type: Log, message: "low health {Health}, {Missing}"}
)"))
                  .empty());
  runner.Start();
  // The whole Sequence runs in one tick, each step reading what the one before it wrote: Health
  // goes from 10 to 3, Copy takes 3, and 3 < 5 lets the Log run.
  EXPECT_EQ(runner.Tick(0.1f), Status::Success);
  EXPECT_FLOAT_EQ(runner.Variables().Get<float>("Copy").value(), 3.0f);
  // The float 3 is printed without decimals, and an unknown name leaves a marker in the text
  // instead of failing the node.
  EXPECT_EQ(host.logs, (Events{"low health 3, <no Missing>"}));
}

TEST_F(Runner, SetVariableRefusesToChangeAVariablesType) {
  ASSERT_TRUE(runner.Bind(MustParse("root: {type: SetVariable, variable: Mood, value: happy}")).empty());
  // The tree does not declare Mood, so its type is unknown while parsing, and the clash with the
  // string shows only when the node runs.
  ASSERT_TRUE(runner.Variables().SetInt("Mood", 1));
  runner.Start();
  EXPECT_EQ(runner.Tick(0.1f), Status::Failure);
  EXPECT_EQ(runner.Variables().Get<int>("Mood").value(), 1);
  EXPECT_NE(runner.LastError().find("variable 'Mood' is int"), std::string::npos) << runner.LastError();
}

TEST_F(Runner, RunsTheExampleEnemyTree) {
  ASSERT_TRUE(runner
                  .Bind(MustParse(R"(
tree: Enemy
variables:
  - {name: Target, type: object}
  - {name: Points, type: objectList}
  - {name: AttackRange, type: float, value: 2.0}
root:
  type: Selector
  children:
    - type: Sequence
      children:
        - {type: Condition, call: IsTargetInRange, args: {variable: AttackRange}}
        - {type: Action, call: Attack}
        - {type: Wait, seconds: 1.2}
)"))
                  .empty());
  // The host looks the range up through the argument that names it.
  struct RangeHost : FakeHost {
    // A negative start value cannot be mistaken for the range of 2.0, so the check below shows
    // that the argument was really read.
    float seenRange = -1.0f;
    bool CallCondition(std::string_view name, const Args& args) override {
      // Variable follows the argument called "variable" to the value of AttackRange. std::get
      // throws if the value is not a float, so this relies on the type declared in the tree.
      if (auto range = args.Variable("variable")) seenRange = std::get<float>(*range);
      // The base class records the call and gives the answer, so Take works as it does with a
      // plain FakeHost.
      return FakeHost::CallCondition(name, args);
    }
  } rangeHost;
  rangeHost.methods = testing::AllTestMethods();
  // FakeHost answers false for a condition with no entry, and then the Sequence would stop before
  // Attack.
  rangeHost.conditions["IsTargetInRange"] = true;
  TreeRunner enemy(rangeHost);
  ASSERT_TRUE(enemy.Bind(runner.CurrentTree()).empty()) << "one Tree shared by two runners";
  enemy.Start();
  for (int i = 0; i < 3; ++i) enemy.Tick(0.4f);  // attack, then the Wait sees 0.4, 0.8, 1.2 s
  EXPECT_FLOAT_EQ(rangeHost.seenRange, 2.0f);
  // Three ticks make just one pair of calls: ticks 2 and 3 resume at the Wait without asking the
  // condition or attacking again.
  EXPECT_EQ(rangeHost.Take(), (Events{"?IsTargetInRange", "Attack"}));
  // The Wait finished on the third tick and completed the tree, so this tick starts at the root
  // and attacks again.
  enemy.Tick(0.4f);
  EXPECT_EQ(rangeHost.Take(), (Events{"?IsTargetInRange", "Attack"}));
}

}  // namespace
}  // namespace bf::bt
