// The BehaviorTree component on scene objects: trees call their object's condition and task methods,
// keep shared variables across tree swaps, stop and start on demand and reject unknown methods.
#include "bf/base/log.h"
#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/behaviour/scene/behaviour_system.h"
#include "bf/behaviour/scene/behaviour_tasks.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace bf::test {
namespace {

using Strings = std::vector<std::string>;

// One folder per process: ctest runs the cases of this file in parallel processes.
std::filesystem::path TreeDir() {
  return std::filesystem::temp_directory_path() / ("bf_behaviour_scene_test_" + std::to_string(getpid()));
}

std::string WriteTree(const std::string& name, const std::string& text) {
  std::filesystem::create_directories(TreeDir());
  const auto path = TreeDir() / name;
  // The unnamed stream closes at the end of the statement, so the file is complete before its path
  // is returned.
  std::ofstream(path) << text;
  return path.string();
}

// The NPC's own component: the methods its trees call, each recording the call.
class Guard : public Component {
 public:
  Strings calls;
  bool seesHero = true;
  int walkTicks = 3;  // Walk answers Running until it has been called this often
  int walked = 0;
  ObjectRef enemy;

  bool SeesHero() {
    calls.push_back("SeesHero");
    return seesHero;
  }
  TaskResult Walk() {
    calls.push_back("Walk");
    // Counts across restarts of the tree: with walkTicks 3, calls 1 and 2 answer Running and call
    // 3 Success, then 4 and 5 Running and 6 Success. A value of 1 succeeds at once. It must not be
    // 0, which would divide by zero.
    return ++walked % walkTicks == 0 ? TaskResult::Success : TaskResult::Running;
  }
  // The argument goes into the record, so a test can tell the asset's default, a scene value and a
  // literal apart.
  void Attack(int power) { calls.push_back("Attack " + std::to_string(power)); }
  void Myenemyis(ObjectRef target) {
    enemy = target;
    calls.push_back("Myenemyis");
  }
};

// A custom node: counts the "Points" variable and notes which scene object runs it.
class CountPoints : public bt::Task {
 public:
  // Takes the node's fields because that is the form in which custom tasks are registered; this
  // one reads none.
  explicit CountPoints(bt::TaskFields&) {}
  // Fails if the tree has no Points list. Otherwise it writes one entry such as "racer sees Point
  // 1 Point 2" and succeeds in the same tick, so a sequence goes straight on to its next child.
  bt::Status OnUpdate(bt::Context& context) override {
    auto points = context.variables.Get<bt::ObjectList>("Points");
    if (!points) return bt::Status::Failure;
    std::string seen = TreeOf(context).gameObject().name() + " sees";
    // An id that no longer leads to an object is written as "?" instead of being dereferenced.
    for (bt::ObjectId id : *points) seen += " " + (FromTreeObject(id) ? FromTreeObject(id)->name() : "?");
    // The record goes to the Guard on the object running the tree, so that object must have one.
    TreeOf(context).gameObject().GetComponent<Guard>()->calls.push_back(seen);
    return bt::Status::Success;
  }
};

// No node here reads Points. It is declared so that a test can give it a value and follow it
// through a change of tree. AttackPower reaches Attack as an argument, with 1 as the default.
constexpr const char* kPatrol = R"yaml(tree: Patrol
variables:
  - {name: Points, type: objectList}
  - {name: AttackPower, type: int, value: 1}
root:
  type: Sequence
  children:
    - {type: Condition, call: SeesHero}
    - {type: Action, call: Walk}
    - {type: Action, call: Attack, args: {variable: AttackPower}}
)yaml";

// Declares no variables at all, though CountPoints needs Points: the list has to come from the
// tree that ran before. Attack gets a literal 40 here instead of a variable.
constexpr const char* kRace = R"yaml(tree: Race
root:
  type: Sequence
  children:
    - {type: CountPoints}
    - {type: Action, call: Attack, args: {arg: 40}}
)yaml";

class TreeScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    log::SetMuted(true);
    // The kind of registration matters as much as the name: a Condition node accepts only a
    // condition, and an Action node calling SeesHero is refused when the tree is bound.
    ClassRegistry::Get()
        .Register<Guard>("Guard")
        .Condition("SeesHero", &Guard::SeesHero)
        .Task("Walk", &Guard::Walk)
        .Method("Attack", &Guard::Attack)
        .Method("Myenemyis", &Guard::Myenemyis);
    BehaviourTasks::Register<CountPoints>("CountPoints");  // false after the first test: already there
    InstallBehaviourTrees(world);
  }
  void TearDown() override {
    Time::Reset();
    log::SetMuted(false);
    std::filesystem::remove_all(TreeDir());
  }

  // An NPC with its Guard component and a tree; configured before activation, as a scene would be.
  BehaviorTree& MakeNpc(const std::string& name, const std::string& treePath, bool startWhenEnabled = true) {
    GameObject& npc = world.CreateObject(name);
    npc.SetActive(false);
    // `guard` points to the Guard of the NPC made last. A test that makes a second NPC reads that
    // one's calls from then on.
    guard = npc.AddComponent<Guard>();
    BehaviorTree* tree = npc.AddComponent<BehaviorTree>();
    tree->externalBehavior = {treePath};
    tree->startWhenEnabled = startWhenEnabled;
    npc.SetActive(true);
    return *tree;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(1.f / 60);
  }

  World world;
  // Not owned: the world holds the component.
  Guard* guard = nullptr;
  std::string patrol = WriteTree("patrol.yaml", kPatrol);
  std::string race = WriteTree("race.yaml", kRace);
};

TEST_F(TreeScene, TreeCallsConditionAndTaskMethodsInOrderWithTheTaskRunningOverFrames) {
  BehaviorTree& tree = MakeNpc("guard", patrol);
  Frames(1);
  EXPECT_TRUE(guard->calls.empty()) << "the tree is bound at start and ticks from the next frame";
  // The first of these frames calls SeesHero and Walk, the second only Walk. A running child is
  // continued, and the condition before it is not asked again.
  Frames(2);
  EXPECT_EQ(guard->calls, (Strings{"SeesHero", "Walk", "Walk"}));
  EXPECT_EQ(tree.runner().LastStatus(), bt::Status::Running) << "Walk is still under way";
  Frames(1);
  EXPECT_EQ(guard->calls, (Strings{"SeesHero", "Walk", "Walk", "Walk", "Attack 1"}))
      << "Walk finished in its third frame, and the sequence went on to Attack in the same tick";
  // `walked` goes from 3 to 4, so the new round's Walk answers Running and stays the last call.
  Frames(1);
  EXPECT_EQ(guard->calls.back(), "Walk") << "restarts when complete: SeesHero, then Walk again";

  Time::SetTimeScale(0.f);
  const std::size_t before = guard->calls.size();
  Frames(5);
  EXPECT_EQ(guard->calls.size(), before) << "no tree ticks while the game is paused";
}

TEST_F(TreeScene, FailingConditionStopsTheSequenceAndRestartWhenCompleteOffFinishes) {
  BehaviorTree& tree = MakeNpc("guard", patrol);
  // Set before the first frame, so the tree already has it when it starts.
  tree.restartWhenComplete = false;
  guard->seesHero = false;
  // The tree binds in frame 1 and fails in frame 2. Frames 3 and 4 must add nothing, which shows
  // that the finished tree does not begin again.
  Frames(4);
  EXPECT_EQ(guard->calls, (Strings{"SeesHero"}));
  EXPECT_EQ(tree.runner().State(), bt::RunState::Finished);
}

TEST_F(TreeScene, VariablesFromTheGameWinOverSceneDataAndReachMethodsAsArguments) {
  GameObject& npc = world.CreateObject("guard");
  npc.SetActive(false);
  guard = npc.AddComponent<Guard>();
  auto& tree = *npc.AddComponent<BehaviorTree>();
  tree.externalBehavior = {patrol};
  TreeVariableValue power{"AttackPower", TreeVariableType::Int};
  // The value goes into the field that matches the declared type, Int.
  power.intValue = 7;
  tree.variables.push_back(power);
  npc.SetActive(true);
  // One frame to bind and three of Walk, the third of which succeeds and leads on to Attack.
  Frames(4);
  EXPECT_EQ(guard->calls.back(), "Attack 7") << "the scene's value replaces the asset's default";

  MakeNpc("second", patrol);
  // With one tick per walk, the whole sequence up to Attack fits into the first tick, so two
  // frames are enough: one to bind, one to run. The first NPC goes on in the same world but
  // records in its own Guard.
  guard->walkTicks = 1;
  auto& second = *world.Find("second")->GetComponent<BehaviorTree>();
  EXPECT_TRUE(second.SetVariableValue("AttackPower", 9)) << "before start";
  // The refused string must also leave the 9 from the line above untouched, which the checks at
  // the end confirm.
  EXPECT_FALSE(second.SetVariableValue("AttackPower", std::string("lots"))) << "a variable keeps its type";
  Frames(2);
  EXPECT_EQ(guard->calls.back(), "Attack 9");
  ASSERT_NE(second.GetVariable("AttackPower"), nullptr);
  EXPECT_EQ(std::get<int>(*second.GetVariable("AttackPower")), 9);
}

TEST_F(TreeScene, ReplacingTheExternalTreeKeepsPointsAndCustomTasksSeeTheirObject) {
  GameObject& a = world.CreateObject("Point 1");
  GameObject& b = world.CreateObject("Point 2");
  BehaviorTree& tree = MakeNpc("racer", patrol);
  // Given as object references, but held by the tree as a list of ids; the comparison after the
  // swap relies on that.
  tree.SetVariableValue("Points", std::vector<ObjectRef>{a.ref(), b.ref()});
  Frames(3);
  EXPECT_EQ(guard->calls.back(), "Walk") << "the patrol's Walk is running";

  // The swap comes while Walk is still Running (two of its three ticks done), so it also covers
  // leaving a tree in the middle of a task.
  ASSERT_TRUE(tree.SetExternalBehavior({race}));
  EXPECT_EQ(tree.ExternalBehavior().path, race);
  ASSERT_NE(tree.GetVariable("Points"), nullptr) << "the race tree does not declare Points; it stays";
  EXPECT_EQ(std::get<bt::ObjectList>(*tree.GetVariable("Points")), (bt::ObjectList{a.id(), b.id()}));
  ASSERT_NE(tree.GetVariable("AttackPower"), nullptr) << "every shared variable survives the swap";
  guard->calls.clear();
  // One frame is enough, unlike at the start: the new tree was bound during the swap and ticks on
  // the next frame. Both nodes finish in that tick.
  Frames(1);
  EXPECT_EQ(guard->calls, (Strings{"racer sees Point 1 Point 2", "Attack 40"}));
}

TEST_F(TreeScene, DisableStopsAndEnableStartsAgainFromTheRoot) {
  BehaviorTree& tree = MakeNpc("guard", patrol, /*startWhenEnabled=*/false);
  guard->walkTicks = 100;  // keeps walking: every restart shows as SeesHero, Walk
  tree.EnableBehavior();   // before start: takes effect at start
  // One frame to bind and one to tick.
  Frames(2);
  EXPECT_EQ(guard->calls, (Strings{"SeesHero", "Walk"}));

  tree.DisableBehavior();
  EXPECT_FALSE(tree.IsRunning());
  Frames(3);
  EXPECT_EQ(guard->calls.size(), 2u) << "a disabled behaviour does not tick";
  tree.EnableBehavior();
  Frames(1);
  EXPECT_EQ(guard->calls, (Strings{"SeesHero", "Walk", "SeesHero", "Walk"})) << "from the root again";

  tree.SetEnabled(false);
  Frames(2);
  tree.SetEnabled(true);
  Frames(1);
  // From 4 calls to 6 in a single frame: SeesHero and Walk, so the tree began at its root. A Walk
  // merely carried on would have added one call.
  EXPECT_EQ(guard->calls.size(), 6u) << "the component's own disable pauses it, enabling resumes it";

  // From here on the component is looked up through the world, as `tree` no longer refers to a
  // living one.
  world.Remove(tree);
  Frames(3);
  EXPECT_EQ(guard->calls.size(), 6u) << "removed with the component";
  EXPECT_EQ(world.Find("guard")->GetComponent<BehaviorTree>(), nullptr);
}

TEST_F(TreeScene, TreeCallingAnUnknownMethodIsRejectedAtBindNamingFileLineAndNode) {
  const std::string bad = WriteTree("bad.yaml", R"yaml(root:
  type: Sequence
  children:
    - {type: Action, call: Walk}
    - {type: Action, name: Takeoff, call: Fly}
    - {type: Action, call: SeesHero}
)yaml");
  // Opened before the NPC exists, so that no error from loading or binding is missed.
  log::Capture capture;
  BehaviorTree& tree = MakeNpc("guard", bad);
  Frames(3);
  EXPECT_TRUE(guard->calls.empty()) << "a rejected tree never runs";
  ASSERT_EQ(tree.BindErrors().size(), 2u);
  EXPECT_EQ(tree.BindErrors()[0].line, 5);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad.yaml:5:"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Takeoff"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no action 'Fly'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'SeesHero' is a condition"));

  // Swapping in a tree that binds brings the rejected NPC to life.
  ASSERT_TRUE(tree.SetExternalBehavior({patrol}));
  EXPECT_TRUE(tree.BindErrors().empty());
  // The successful swap has already bound the tree, so the first frame ticks it.
  Frames(1);
  EXPECT_EQ(guard->calls, (Strings{"SeesHero", "Walk"}));

  // A rejected swap leaves a bound tree in place.
  BehaviorTree& good = MakeNpc("good", patrol);
  Frames(2);
  // The refusal must change nothing: the path still names the patrol and the running tree goes on.
  EXPECT_FALSE(good.SetExternalBehavior({bad}));
  EXPECT_EQ(good.ExternalBehavior().path, patrol);
  EXPECT_TRUE(good.IsRunning());
}

TEST_F(TreeScene, ObjectVariablesPassToObjectParameters) {
  const std::string chase = WriteTree("chase.yaml", R"yaml(variables:
  - {name: Target, type: object}
root: {type: Action, call: Myenemyis, args: {variable: Target}}
)yaml");
  GameObject& hero = world.CreateObject("hero");
  BehaviorTree& tree = MakeNpc("friend", chase);
  // Accepts a plain object pointer. Myenemyis then receives it as a reference equal to hero.ref().
  tree.SetVariableValue("Target", &hero);
  Frames(2);
  EXPECT_EQ(guard->enemy, hero.ref());
}

}  // namespace
}  // namespace bf::test
