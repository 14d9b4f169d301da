// Control flow of the composites, driven by scripted host actions.
#include <set>
#include <string>
#include <vector>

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

struct FlowCase {
  const char* name;
  const char* root;  // one flow-style YAML node
  // Answers are keyed by action name and used up one per call. With {"B", {R, R, S}}, B runs twice
  // and then succeeds, while A and C have no script and succeed at once.
  std::map<std::string, std::deque<Status>> scripts;
  // Per tick: the root's status and the host calls made in that tick.
  std::vector<std::pair<Status, std::vector<std::string>>> ticks;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const FlowCase& c, std::ostream* os) {
  *os << c.name;
}

class CompositeFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(CompositeFlow, CallsChildrenInOrderAndStopsWhereItShould) {
  const FlowCase& c = GetParam();
  FakeHost host;
  host.methods = testing::AllTestMethods();
  host.scripts = c.scripts;
  TreeRunner runner(host);
  ASSERT_TRUE(runner.Bind(MustParse(std::string("root: ") + c.root)).empty());
  ASSERT_TRUE(runner.Start());
  for (std::size_t i = 0; i < c.ticks.size(); ++i) {
    // The runner starts over after completing, so the row after a completed tick begins at the
    // root again, while the row after a Running tick resumes where the tree stopped.
    EXPECT_EQ(runner.Tick(0.1f), c.ticks[i].first) << "tick " << i;
    // Take empties the record, so each row holds that tick's calls alone. The comparison is exact
    // and catches a child that is called twice, skipped or called out of order.
    EXPECT_EQ(host.Take(), c.ticks[i].second) << "tick " << i;
  }
}

const char* kAbc = "[{type: Action, call: A}, {type: Action, call: B}, {type: Action, call: C}]";
std::string Node(const char* head) {
  return std::string("{") + head + ", children: " + kAbc + "}";
}
// FlowCase keeps the c_str() pointer and not a copy, so these strings must live at namespace scope
// and stay unchanged while the suite runs.
const std::string kSequence = Node("type: Sequence");
const std::string kSelector = Node("type: Selector");

// In SequenceResumesAtRunningChild, tick 1 calls A and B, tick 2 calls B alone because A has
// already succeeded, and tick 3 moves on to C as soon as B succeeds. In
// ParallelFailsOnFirstFailureAndAbortsTheRest, A is still running when B fails on tick 2, so A is
// called and then aborted in that same tick. In ParallelFailureAllIgnoresSingleFailure, A fails on
// tick 1 and is not called again; when B succeeds, neither "all" policy is met and the finished
// node reports Failure.
INSTANTIATE_TEST_SUITE_P(
    Flow, CompositeFlow,
    ::testing::Values(
        FlowCase{"SequenceAllSucceed", kSequence.c_str(), {}, {{S, {"A", "B", "C"}}}},
        FlowCase{"SequenceStopsAtFailure", kSequence.c_str(), {{"B", {F}}}, {{F, {"A", "B"}}}},
        FlowCase{"SequenceResumesAtRunningChild",
                 kSequence.c_str(),
                 {{"B", {R, R, S}}},
                 {{R, {"A", "B"}}, {R, {"B"}}, {S, {"B", "C"}}}},
        FlowCase{"SequenceStartsOverAfterCompleting",
                 kSequence.c_str(),
                 {{"C", {F, S}}},
                 {{F, {"A", "B", "C"}}, {S, {"A", "B", "C"}}}},
        FlowCase{"SelectorStopsAtSuccess", kSelector.c_str(), {{"A", {F}}}, {{S, {"A", "B"}}}},
        FlowCase{"SelectorAllFail",
                 kSelector.c_str(),
                 {{"A", {F}}, {"B", {F}}, {"C", {F}}},
                 {{F, {"A", "B", "C"}}}},
        FlowCase{"SelectorResumesAtRunningChild",
                 kSelector.c_str(),
                 {{"A", {F}}, {"B", {R, F}}},
                 {{R, {"A", "B"}}, {S, {"B", "C"}}}},
        FlowCase{"ParallelWaitsForAllByDefault",
                 "{type: Parallel, children: [{type: Action, call: A}, {type: Action, call: B}]}",
                 {{"A", {R, R, S}}},
                 {{R, {"A", "B"}}, {R, {"A"}}, {S, {"A"}}}},
        FlowCase{"ParallelFailsOnFirstFailureAndAbortsTheRest",
                 "{type: Parallel, children: [{type: Action, call: A}, {type: Action, call: B}]}",
                 {{"A", {R}}, {"B", {R, F}}},
                 {{R, {"A", "B"}}, {F, {"A", "B", "abort A"}}}},
        FlowCase{
            "ParallelSucceedsOnOneWhenAsked",
            "{type: Parallel, success: one, children: [{type: Action, call: A}, {type: Action, call: B}]}",
            {{"A", {R}}, {"B", {R, S}}},
            {{R, {"A", "B"}}, {S, {"A", "B", "abort A"}}}},
        FlowCase{"ParallelFailureAllIgnoresSingleFailure",
                 "{type: Parallel, success: all, failure: all, children: "
                 "[{type: Action, call: A}, {type: Action, call: B}]}",
                 {{"A", {F}}, {"B", {R, S}}},
                 {{R, {"A", "B"}}, {F, {"B"}}}}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

// The order a RandomSequence used on the first tick, given a seed.
std::vector<std::string> RandomOrder(const char* type, std::uint64_t seed) {
  // A new host and runner for each call means that nothing but the type and the seed can influence
  // the result.
  FakeHost host;
  host.methods = testing::AllTestMethods();
  TreeRunner runner(host);
  const std::string yaml = std::string("root: {type: ") + type +
                           ", children: [{type: Action, call: A}, {type: Action, call: B}, "
                           "{type: Action, call: C}, {type: Action, call: X}]}";
  // EXPECT is used because the ASSERT macros return without a value, which does not compile in a
  // function that returns a vector.
  EXPECT_TRUE(runner.Bind(MustParse(yaml)).empty());
  // The seed is set before Start and the first Tick so that the first shuffle already depends on
  // it.
  runner.SetSeed(seed);
  runner.Start();
  runner.Tick(0.1f);
  return host.Take();
}

TEST(RandomComposites, OrderDependsOnlyOnTheSeed) {
  std::set<std::vector<std::string>> orders;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const auto order = RandomOrder("RandomSequence", seed);
    // The second call builds another runner, so equal orders show that the shuffle draws on the
    // runner's seed and not on state shared between runners.
    EXPECT_EQ(order, RandomOrder("RandomSequence", seed)) << "seed " << seed;
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 4u) << "each child exactly once";
    orders.insert(order);
  }
  // 20 seeds over 24 permutations: a shuffle that ignored the seed would give one order.
  EXPECT_GT(orders.size(), 5u);
}

TEST(RandomComposites, RandomSelectorStopsAtFirstSuccess) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    // Only the number of calls is checked, because which child comes first depends on the seed.
    EXPECT_EQ(RandomOrder("RandomSelector", seed).size(), 1u) << "all children succeed, so only one runs";
  }
}

}  // namespace
}  // namespace bf::bt
