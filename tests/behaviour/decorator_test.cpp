// Wait and the decorators: timing with accumulated dt, repetition, inversion, cooldowns and time limits.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bf/behaviour/tree_runner.h"
#include "fake_host.h"

namespace bf::bt {
namespace {

using testing::FakeHost;
using testing::MustParse;
constexpr Status R = Status::Running;
constexpr Status S = Status::Success;
constexpr Status F = Status::Failure;

// A started runner on `root` (one flow-style YAML node); like an NPC's, it starts over after completing.
struct Fixture {
  explicit Fixture(const std::string& root, std::map<std::string, std::deque<Status>> scripts = {})
      : runner(host) {
    // The method names must be in place before Bind, which checks each call in the tree against
    // them.
    host.methods = testing::AllTestMethods();
    host.scripts = std::move(scripts);
    // The ASSERT macros cannot be used in a constructor because they return from the function, so
    // a tree that fails to bind is reported and construction goes on.
    EXPECT_TRUE(runner.Bind(MustParse("root: " + root)).empty());
    runner.Start();
  }
  // Tick gives an empty optional when the runner does nothing. Keeping the optionals lets a test
  // compare the whole run at once and tell an idle tick from a real status.
  std::vector<std::optional<Status>> Ticks(int count, float dt) {
    std::vector<std::optional<Status>> out;
    for (int i = 0; i < count; ++i) out.push_back(runner.Tick(dt));
    return out;
  }
  // Declared before runner because members are built in this order and destroyed in reverse: the
  // runner receives a host that already exists and is gone before the host is.
  FakeHost host;
  TreeRunner runner;
};

struct WaitCase {
  float seconds;
  float dt;
  int ticksToFinish;
};

class WaitTiming : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTiming, FinishesOnTheTickWhereAccumulatedDtReachesTheDuration) {
  const WaitCase c = GetParam();
  // Doubled braces are literal braces for fmt; the single {} takes the seconds.
  Fixture f(fmt::format(
      "{{type: Sequence, children: [{{type: Wait, seconds: {}}}, {{type: Action, call: A}}]}}", c.seconds));
  // Runs one tick fewer than needed, so each of them must still be Running. When ticksToFinish is
  // 1 the loop body is skipped and the first tick has to finish.
  for (int tick = 1; tick < c.ticksToFinish; ++tick) {
    ASSERT_EQ(f.runner.Tick(c.dt), R) << "tick " << tick;
  }
  EXPECT_TRUE(f.host.calls.empty()) << "the action after the Wait ran early";
  EXPECT_EQ(f.runner.Tick(c.dt), S);
  // The action is called in the same tick in which the Wait finishes, not one tick later.
  EXPECT_EQ(f.host.Take(), std::vector<std::string>{"A"});
}

// The last case does not divide evenly: six ticks of 0.3 reach about 1.8 of the 2.0 seconds, and
// the seventh passes it at about 2.1.
INSTANTIATE_TEST_SUITE_P(Durations, WaitTiming,
                         ::testing::Values(WaitCase{1.2f, 0.4f, 3},  // float sum 1.19999 still counts
                                           WaitCase{1.0f, 1.0f / 60.0f, 60},  // a second at 60 fps
                                           WaitCase{0.5f, 2.0f, 1},           // a long frame overshoots
                                           WaitCase{0.0f, 0.0f, 1},           // zero wait is instant
                                           WaitCase{2.0f, 0.3f, 7}));

TEST(Wait, NeverFinishesWhileTimeIsFrozen) {
  Fixture f("{type: Sequence, children: [{type: Wait, seconds: 0.5}, {type: Action, call: A}]}");
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(f.runner.Tick(0.0f), R);
  EXPECT_TRUE(f.host.calls.empty());
  // Negative and NaN dt are treated as frozen time too, not as time running backwards.
  EXPECT_EQ(f.runner.Tick(-5.0f), R);
  EXPECT_EQ(f.runner.Tick(std::numeric_limits<float>::quiet_NaN()), R);
  // One tick of 0.5 is enough, which shows that the two odd values left the total at zero. Adding
  // -5 would have made it -4.5, and a NaN total would fail every comparison with the duration.
  EXPECT_EQ(f.runner.Tick(0.5f), S);
}

TEST(Repeat, RunsTheChildCountTimesOncePerTick) {
  Fixture f("{type: Repeat, count: 3, child: {type: Action, call: A}}");
  // Each finished run ends the tick, so the first two successes are reported as Running and the
  // third as Success.
  EXPECT_EQ(f.Ticks(3, 0.1f), (std::vector<std::optional<Status>>{R, R, S}));
  EXPECT_EQ(f.host.Take(), (std::vector<std::string>{"A", "A", "A"}));
}

TEST(Repeat, WaitsForARunningChildBeforeCounting) {
  // Ticks 1 and 3 find the child still running and count nothing; ticks 2 and 4 complete runs one
  // and two.
  Fixture f("{type: Repeat, count: 2, child: {type: Action, call: A}}", {{"A", {R, S, R, S}}});
  EXPECT_EQ(f.Ticks(4, 0.1f), (std::vector<std::optional<Status>>{R, R, R, S}));
}

TEST(Repeat, ForeverNeverCompletesEvenWhenTheChildFails) {
  // The script's last entry repeats, so the child succeeds once and then fails on the other 49
  // ticks without ending the loop.
  Fixture f("{type: Repeat, forever: true, child: {type: Action, call: A}}", {{"A", {S, F}}});
  for (int i = 0; i < 50; ++i) ASSERT_EQ(f.runner.Tick(0.1f), R);
  EXPECT_EQ(f.host.calls.size(), 50u);
}

TEST(Repeat, StopOnFailureEndsTheLoop) {
  // The first run succeeds and the loop goes on; the second fails and ends it with Failure,
  // leaving three of the five runs unused.
  Fixture f("{type: Repeat, count: 5, stopOnFailure: true, child: {type: Action, call: A}}", {{"A", {S, F}}});
  EXPECT_EQ(f.Ticks(2, 0.1f), (std::vector<std::optional<Status>>{R, F}));
}

TEST(RepeatUntilFailure, SucceedsWhenTheChildFirstFails) {
  // The child's failure is the goal here and comes out as Success; its successes and its running
  // tick both come out as Running.
  Fixture f("{type: RepeatUntilFailure, child: {type: Action, call: A}}", {{"A", {S, R, S, F}}});
  EXPECT_EQ(f.Ticks(4, 0.1f), (std::vector<std::optional<Status>>{R, R, R, S}));
}

struct MapCase {
  const char* decorator;
  Status child;
  Status expected;
};

class ResultMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(ResultMapping, MapsTheChildResult) {
  const MapCase c = GetParam();
  // The script has one entry, the child's status, so a single tick shows how the decorator maps
  // it.
  Fixture f(fmt::format("{{type: {}, child: {{type: Action, call: A}}}}", c.decorator), {{"A", {c.child}}});
  EXPECT_EQ(f.runner.Tick(0.1f), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Decorators, ResultMapping,
                         ::testing::Values(MapCase{"Inverter", S, F}, MapCase{"Inverter", F, S},
                                           MapCase{"Inverter", R, R}, MapCase{"Succeeder", F, S},
                                           MapCase{"Succeeder", S, S}, MapCase{"Succeeder", R, R}));

TEST(Cooldown, FailsWithoutRunningTheChildUntilTheCooldownHasPassed) {
  Fixture f("{type: Cooldown, seconds: 1.0, child: {type: Action, call: A}}");
  // Ticks at t = 0.25 (runs), 0.5, 0.75, 1.0 (cooling), 1.25 (ready again).
  EXPECT_EQ(f.Ticks(5, 0.25f), (std::vector<std::optional<Status>>{S, F, F, F, S}));
  // Two calls in five ticks: the three failures between them come from the Cooldown, not from the
  // child.
  EXPECT_EQ(f.host.Take(), (std::vector<std::string>{"A", "A"}));
}

TEST(Cooldown, StartsCountingWhenALongChildFinishes) {
  // The child finishes on tick 3 at t = 0.75. Tick 4 is 0.25 s later and fails; tick 5 is 0.5 s
  // later and runs the child again. Counting from the child's start at 0.25 would have made tick 4
  // ready already.
  Fixture f("{type: Cooldown, seconds: 0.5, child: {type: Action, call: A}}", {{"A", {R, R, S, R, R}}});
  EXPECT_EQ(f.Ticks(6, 0.25f), (std::vector<std::optional<Status>>{R, R, S, F, R, R}));
}

TEST(Cooldown, LetsTheSelectorFallBackWhileCooling) {
  Fixture f(
      "{type: Selector, children: [{type: Cooldown, seconds: 10, child: {type: Action, call: Attack}}, "
      "{type: Action, call: Idle}]}");
  // The tree completes on each of these ticks and starts over on the next, so the cooldown has to
  // survive a restart of the tree. After Attack on the first tick, the other two fall 1 and 2
  // seconds into its 10.
  f.Ticks(3, 1.0f);
  EXPECT_EQ(f.host.Take(), (std::vector<std::string>{"Attack", "Idle", "Idle"}));
}

TEST(TimeLimit, AbortsAChildThatRunsTooLong) {
  Fixture f("{type: TimeLimit, seconds: 1.0, child: {type: Action, call: A}}", {{"A", {R}}});
  // The fourth tick brings the total to 1.0 and reaches the limit. The child is still called in
  // that tick and aborted after it, hence four calls of A before the abort.
  EXPECT_EQ(f.Ticks(4, 0.25f), (std::vector<std::optional<Status>>{R, R, R, F}));
  EXPECT_EQ(f.host.Take(), (std::vector<std::string>{"A", "A", "A", "A", "abort A"}));
}

TEST(TimeLimit, PassesThroughAChildThatFinishesInTime) {
  Fixture f("{type: TimeLimit, seconds: 1.0, child: {type: Action, call: A}}", {{"A", {R, S}}});
  EXPECT_EQ(f.Ticks(2, 0.25f), (std::vector<std::optional<Status>>{R, S}));
  // There is no abort at the end, because a child that has finished is not aborted.
  EXPECT_EQ(f.host.Take(), (std::vector<std::string>{"A", "A"}));
}

}  // namespace
}  // namespace bf::bt
