// Conditions, tasks and object arguments of calls by name: what behaviour trees rely on.
#include "bf/base/log.h"
#include "bf/core/class_registry.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"

#include <gtest/gtest.h>

#include <map>

namespace bf::test {
namespace {

// A component whose methods leave traces in its fields, so a test can tell whether a call by name
// arrived and with which argument.
class Guard : public Component {
 public:
  bool alert = false;
  int steps = 0;        // how many times Patrol ran
  int stepsNeeded = 3;  // Patrol answers Running until it has run this often
  float lastRange = 0.f;
  ObjectRef lastTarget;
  std::string shouted;

  bool IsAlert() { return alert; }
  bool InRange(float range) {
    // Stored before the comparison, so a call that answers false leaves its converted argument
    // behind too.
    lastRange = range;
    return range > 2.f;
  }
  bool Knows(const std::string& name) { return name == "hero"; }
  // Counts first, then compares: with stepsNeeded 3 the calls give 1 < 3 and 2 < 3, both Running,
  // then 3 < 3 fails and gives Success. Nothing sets steps back, so later calls succeed at once.
  TaskResult Patrol() { return ++steps < stepsNeeded ? TaskResult::Running : TaskResult::Success; }
  TaskResult Flee(int fear) { return fear > 5 ? TaskResult::Failure : TaskResult::Success; }
  void Shout() { shouted += "!"; }
  void Target(ObjectRef target) { lastTarget = target; }
};

class Captain : public Guard {
 public:
  // Has a C++ name of its own. It takes the place of Guard's condition only through the name
  // "IsAlert" it is registered under.
  bool IsAlertCaptain() { return true; }
};

// Runs before each test of the fixture, so the registry has to accept the same registrations again
// within one process.
void RegisterGuards() {
  auto& r = ClassRegistry::Get();
  r.RegisterAbstract<Guard>("GuardBase")
      .Condition("IsAlert", &Guard::IsAlert)
      .Condition("InRange", &Guard::InRange)
      .Condition("Knows", &Guard::Knows)
      .Task("Patrol", &Guard::Patrol)
      .Task("Flee", &Guard::Flee)
      .Method("Shout", &Guard::Shout)
      .Method("Target", &Guard::Target);
  // The captain's own IsAlert hides the base's: always alert.
  r.Register<Captain>("Captain")
      .Condition("IsAlert", &Captain::IsAlertCaptain)
      .Condition("CaptainInRange", &Guard::InRange)  // an inherited method registered on the derived class
      .Task("CaptainFlees", &Guard::Flee);
  // Links the two classes, so names registered only for Guard, such as "Patrol", can be called on
  // a Captain.
  r.SetBase<Captain, Guard>();
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGuards();
    // The tests provoke errors on purpose. TearDown lifts the muting, which would otherwise stay
    // on for tests that follow.
    log::SetMuted(true);
  }
  void TearDown() override { log::SetMuted(false); }
  World world;
  // Must stay below world: members are initialised in order of declaration. This also runs while
  // the fixture is constructed, so the captain exists before SetUp registers its class.
  Captain& captain = *world.CreateObject("captain").AddComponent<Captain>();
};

TEST_F(Registry, ConditionsAnswerWithConvertedArguments) {
  struct Case {
    const char* method;
    MethodArg arg;
    bool expected;
  };
  const Case cases[] = {
      {"IsAlert", {}, true},  // the captain's override, not the base's `alert` field
      {"InRange", 3, true},   // an int passes for a float parameter
      {"InRange", 1.5f, false},
      {"CaptainInRange", 2.5f, true},
      {"Knows", std::string("hero"), true},
      {"Knows", std::string("stranger"), false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of what is expected, so a call that never writes the answer fails the
    // check.
    bool answer = !c.expected;
    EXPECT_TRUE(captain.CallCondition(c.method, c.arg, answer)) << c.method;
    EXPECT_EQ(answer, c.expected) << c.method << " with " << DescribeArg(c.arg);
  }
  // The last range call in the table was "CaptainInRange" with 2.5; the "Knows" calls after it
  // leave the field alone. The derived class's name thus reached Guard's own method.
  EXPECT_FLOAT_EQ(captain.lastRange, 2.5f);
}

TEST_F(Registry, TaskRunsUntilItAnswersOtherThanRunning) {
  std::vector<TaskResult> answers;
  // value() throws if the call could not be made, so a refused call cannot pass for an answer.
  for (int i = 0; i < 3; ++i) answers.push_back(captain.CallTask("Patrol").value());
  EXPECT_EQ(answers, (std::vector{TaskResult::Running, TaskResult::Running, TaskResult::Success}));
  EXPECT_EQ(captain.CallTask("Flee", 9), TaskResult::Failure);
  EXPECT_EQ(captain.CallTask("Flee", 1), TaskResult::Success);
  // The name is the captain's, the method is Guard's: 6 > 5 answers Failure.
  EXPECT_EQ(captain.CallTask("CaptainFlees", 6), TaskResult::Failure);
  EXPECT_EQ(captain.CallTask("Shout"), TaskResult::Success) << "a plain method counts as done";
  EXPECT_EQ(captain.shouted, "!");
}

TEST_F(Registry, CallsThatCannotBeMadeSayWhy) {
  // Collects the messages although the fixture has muted the log.
  log::Capture capture;
  bool answer = true;
  EXPECT_FALSE(captain.CallCondition("Shout", {}, answer)) << "an action is not a condition";
  EXPECT_TRUE(answer) << "a failed call leaves the answer alone";
  EXPECT_FALSE(captain.CallTask("IsAlert").has_value()) << "a condition is not an action";
  EXPECT_FALSE(captain.CallTask("Flee", std::string("lots")).has_value());
  EXPECT_FALSE(captain.CallCondition("Sleep", {}, answer));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Captain.Shout on 'captain' is not a condition"));
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "Captain.IsAlert on 'captain' is a condition, not an action"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot take string \"lots\""));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "has no method 'Sleep'"));
  EXPECT_EQ(captain.steps, 0);
}

TEST_F(Registry, PlainCallsStillReachConditionsTasksAndObjectParameters) {
  // True means that the call was made. The task itself answered Running here (1 < 3), and that
  // result is dropped.
  EXPECT_TRUE(captain.CallMethod("Patrol")) << "a scheduled call or an animation event may name a task";
  EXPECT_EQ(captain.steps, 1);
  GameObject& hero = world.CreateObject("hero");
  EXPECT_TRUE(captain.CallMethod("Target", hero.ref()));
  EXPECT_EQ(captain.lastTarget, hero.ref());
  EXPECT_TRUE(captain.CallMethod("Target")) << "no argument clears the object";
  // Id 0 is what an empty handle reports.
  EXPECT_EQ(captain.lastTarget.id(), 0u);
  EXPECT_FALSE(captain.CallMethod("Target", 7)) << "a number is not an object";
}

TEST_F(Registry, ForEachMethodListsRolesOnceWithOverridesWinning) {
  std::map<std::string, MethodRole> seen;
  // Counted apart from the map, where a name visited twice would leave a single entry.
  int visits = 0;
  captain.classInfo()->ForEachMethod([&](const std::string& name, const MethodInfo& m) {
    seen[name] = m.role;
    ++visits;
  });
  // Guard registers 7 names and Captain 3; "IsAlert" is in both, so 7 + 3 - 1 = 9.
  EXPECT_EQ(visits, 9) << "IsAlert is listed once though both classes register it";
  EXPECT_EQ(seen.at("IsAlert"), MethodRole::Condition);
  EXPECT_EQ(seen.at("Patrol"), MethodRole::Task);
  EXPECT_EQ(seen.at("Shout"), MethodRole::Action);
  bool answer = false;
  ASSERT_TRUE(captain.CallCondition("IsAlert", {}, answer));
  // The `alert` field is still false, so this true can only come from the captain's method.
  EXPECT_TRUE(answer);
}

}  // namespace
}  // namespace bf::test
