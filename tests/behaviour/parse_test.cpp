// Broken assets come back as diagnostics naming file, line and field; unknown host methods are caught when
// the tree is bound, not when an NPC first tries to call them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bf/behaviour/tree_runner.h"
#include "fake_host.h"
#include "recording_task.h"

namespace bf::bt {
namespace {

using testing::FakeHost;

// A custom task with one required and one optional field, to check the typed accessor's diagnostics.
class MoveTo : public Task {
 public:
  // Reads the fields while the tree is parsed. target has no default, so leaving it out is an
  // error, while speed and run may be omitted. The check in the body covers what the type cannot:
  // speed: 0 is a valid number, but the task reports it, and the diagnostic points at the line of
  // that field.
  explicit MoveTo(TaskFields& fields)
      : target_(fields.Variable("target")),
        speed_(fields.Float("speed", 1.0f)),
        run_(fields.Bool("run", false)) {
    if (speed_ <= 0.0f) fields.Error("speed", "must be > 0");
  }
  Status OnUpdate(Context&) override { return Status::Success; }

 private:
  std::string target_;
  float speed_;
  bool run_;
};

// Builds a registry that knows MoveTo. A parse of YAML that uses this type needs it, since MoveTo
// is not one of the built-in nodes.
TaskRegistry Registry() {
  TaskRegistry registry;
  registry.Register<MoveTo>("MoveTo");
  return registry;
}

struct ErrorCase {
  const char* name;
  const char* yaml;
  // The line the first diagnostic must carry. A field that is present but wrong is reported on its
  // own line, and a missing one on the line where its node starts: MissingSeconds expects 3, where
  // the map under root begins. An empty document has no position and gives 0.
  int line;
  // Empty when the error concerns the document as a whole and not one field, as in BrokenYaml and
  // NotAMap.
  const char* field;
  const char* message;  // a part of the message
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrors, ReportFileLineAndField) {
  const ErrorCase& c = GetParam();
  // The text comes from the case; the path is there to be repeated in the diagnostics, so no such
  // file has to exist.
  const ParseResult result = Tree::Parse(c.yaml, "assets/ai/guard.yaml", Registry());
  ASSERT_FALSE(result.has_value());
  // Stops the test here, since front() on an empty vector below would be undefined behaviour.
  ASSERT_FALSE(result.error().empty());
  // Joins all diagnostics so that a failed check shows the whole list and not just the first
  // entry.
  std::string all;
  for (const Diagnostic& error : result.error()) all += error.ToString() + "\n";
  // Only the first diagnostic is compared, so the order of reporting matters. MisspelledField
  // expects the missing 'children' first, whatever else is said about 'chidren'.
  const Diagnostic& first = result.error().front();
  EXPECT_EQ(first.file, "assets/ai/guard.yaml");
  EXPECT_EQ(first.line, c.line) << all;
  EXPECT_EQ(first.field, c.field) << all;
  EXPECT_NE(first.message.find(c.message), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Assets, ParseErrors,
    ::testing::Values(
        ErrorCase{"BrokenYaml", "root:\n  type: Sequence\n  children: [{type: Wait, seconds: 1}\n", 4, "",
                  "YAML error"},
        ErrorCase{"UnknownNodeType", "root:\n  type: Sequence\n  children:\n    - {type: Sequense}\n", 4,
                  "type", "unknown node type 'Sequense'"},
        ErrorCase{"MissingType", "root:\n  type: Selector\n  children:\n    - {name: Oops}\n", 4, "type",
                  "is required"},
        ErrorCase{"MissingSeconds", "tree: T\nroot:\n  type: Wait\n", 3, "seconds", "is required"},
        ErrorCase{"SecondsNotANumber", "root:\n  type: Wait\n  seconds: soon\n", 3, "seconds", "number"},
        ErrorCase{"NegativeSeconds", "root: {type: Wait, seconds: -1}\n", 1, "seconds", ">= 0"},
        ErrorCase{"MisspelledField", "root:\n  type: Sequence\n  chidren: []\n", 2, "children",
                  "is required"},
        ErrorCase{"EmptyChildren", "root:\n  type: Sequence\n  children: []\n", 3, "children", "non-empty"},
        ErrorCase{"DecoratorWithoutChild", "root:\n  type: Inverter\n", 2, "child", "is required"},
        ErrorCase{"RepeatNeedsCountOrForever", "root:\n  type: Repeat\n  child: {type: Wait, seconds: 1}\n",
                  2, "count", "either"},
        ErrorCase{"RepeatCountNotInteger",
                  "root:\n  type: Repeat\n  count: 2.5\n  child: {type: Log, message: x}\n", 3, "count",
                  "integer"},
        ErrorCase{"BadAbortMode",
                  "root:\n  type: Selector\n  abort: sometimes\n  children: [{type: Log, message: x}]\n", 3,
                  "abort", "lowerPriority"},
        ErrorCase{"BadParallelPolicy",
                  "root:\n  type: Parallel\n  success: most\n  children: [{type: Log, message: x}]\n", 3,
                  "success", "'one' or 'all'"},
        ErrorCase{"UnknownVariableType",
                  "variables:\n  - {name: Speed, type: double}\nroot: {type: Log, message: x}\n", 2, "type",
                  "unknown type 'double'"},
        ErrorCase{"VariableValueOfWrongType",
                  "variables:\n  - {name: Speed, type: float}\n  - {name: Home, type: vec3, value: [1, 2]}\n"
                  "root: {type: Log, message: x}\n",
                  3, "value", "three numbers"},
        ErrorCase{
            "DuplicateVariable",
            "variables:\n  - {name: A, type: int}\n  - {name: A, type: int}\nroot: {type: Log, message: x}\n",
            3, "name", "twice"},
        ErrorCase{
            "SetVariableWrongTypeForDeclared",
            "variables:\n  - {name: Speed, type: float}\nroot:\n  type: SetVariable\n  variable: Speed\n"
            "  value: fast\n",
            6, "value", "a number"},
        ErrorCase{"CompareOrderOnObject",
                  "variables:\n  - {name: Target, type: object}\nroot:\n  type: CompareVariable\n"
                  "  variable: Target\n  op: \"<\"\n  value: 3\n",
                  6, "op", "only be compared with == or !="},
        ErrorCase{"ActionWithoutCall", "root:\n  type: Sequence\n  children:\n    - type: Action\n", 4,
                  "call", "is required"},
        ErrorCase{"CustomTaskMissingField",
                  "root:\n  type: Sequence\n  children:\n    - {type: MoveTo, speed: 2}\n", 4, "target",
                  "is required"},
        ErrorCase{"CustomTaskWrongFieldType", "root:\n  type: MoveTo\n  target: Hero\n  run: sometimes\n", 4,
                  "run", "true or false"},
        ErrorCase{"CustomTaskOwnCheck", "root:\n  type: MoveTo\n  target: Hero\n  speed: 0\n", 4, "speed",
                  "> 0"},
        ErrorCase{"CustomTaskUnknownField", "root:\n  type: MoveTo\n  target: Hero\n  sped: 3\n", 4, "sped",
                  "unknown field"},
        ErrorCase{"MissingRoot", "tree: Lonely\n", 1, "root", "is required"},
        ErrorCase{"NotAMap", "- just\n- a list\n", 1, "", "must be a map"},
        ErrorCase{"EmptyDocument", "", 0, "", "must be a map"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(Parse, ReportsEveryErrorInOnePass) {
  const ParseResult result = Tree::Parse(
      "root:\n  type: Sequence\n  children:\n    - {type: Wait}\n    - {type: Jump}\n    - {type: Log}\n",
      "t.yaml");
  ASSERT_FALSE(result.has_value());
  // One error from each of the three children shows that parsing goes on after a bad node: a Wait
  // without seconds, an unknown type and a Log without a message.
  ASSERT_EQ(result.error().size(), 3u);
  // The position is line and column, both counted from 1: four spaces, a dash and a space put the
  // opening brace of the Wait node in column 7.
  EXPECT_EQ(result.error()[0].ToString(), "t.yaml:4:7: Wait: field 'seconds': is required");
  EXPECT_EQ(result.error()[1].line, 5);
  EXPECT_EQ(result.error()[2].line, 6);
}

TEST(Parse, MissingFileIsADiagnostic) {
  const ParseResult result = Tree::Load("/nonexistent/dir/tree.yaml");
  ASSERT_FALSE(result.has_value());
  ASSERT_EQ(result.error().size(), 1u);
  // The file was not read, so there is no position, and the text has only the path and the reason.
  EXPECT_EQ(result.error()[0].ToString(), "/nonexistent/dir/tree.yaml: cannot open the file");
}

TEST(Parse, TaskRegistryRefusesBuiltInAndDuplicateNames) {
  TaskRegistry registry;
  EXPECT_TRUE(registry.Register<MoveTo>("MoveTo"));
  EXPECT_FALSE(registry.Register<MoveTo>("MoveTo"));
  // The name decides, not the class: the same MoveTo that was accepted above is refused under the
  // name of a built-in node, and below under an empty name.
  EXPECT_FALSE(registry.Register<MoveTo>("Wait"));
  EXPECT_FALSE(registry.Register<MoveTo>(""));
}

TEST(Parse, DeeplyNestedTreesAreRejectedNotOverflowed) {
  std::string yaml = "root: ";
  // Nests 200 Inverters, and the second loop closes each of them again, so the depth is the only
  // thing wrong with the text.
  for (int i = 0; i < 200; ++i) yaml += "{type: Inverter, child: ";
  yaml += "{type: Log, message: deep}";
  for (int i = 0; i < 200; ++i) yaml += "}";
  const ParseResult result = Tree::Parse(yaml, "deep.yaml");
  ASSERT_FALSE(result.has_value());
  // Looks for the depth message itself, since a plain syntax error would also make the parse fail.
  EXPECT_NE(result.error()[0].message.find("deeper"), std::string::npos) << result.error()[0].ToString();
}

TEST(Bind, RejectsMethodsTheHostDoesNotHaveNamingFileLineAndNode) {
  FakeHost host;
  // A short list of its own, with one action and one condition, so that both the misspelled name
  // and the name of the wrong kind are unknown as actions.
  host.methods = {{"Attack"}, {"IsTargetInRange"}};
  TreeRunner runner(host);
  const auto tree = testing::MustParse(R"(
root:
  type: Sequence
  children:
    - {type: Condition, call: IsTargetInRange}
    - {type: Action, name: Strike, call: Atack}
    - {type: Action, call: IsTargetInRange}
)");
  const std::vector<Diagnostic> errors = runner.Bind(tree);
  // Bind collects the errors of the whole tree, so both bad calls are reported together while the
  // valid Condition adds none.
  ASSERT_EQ(errors.size(), 2u);
  // Column 42 is where the value Atack starts, not the node's brace, so the message points at the
  // word to correct.
  EXPECT_EQ(errors[0].ToString(),
            "test.yaml:6:42: Action 'Strike': field 'call': the host has no action 'Atack'");
  // The name exists, but as a condition; using it for an action is still an error, and the message
  // says which kind it is.
  EXPECT_NE(errors[1].message.find("'IsTargetInRange' is a condition"), std::string::npos)
      << errors[1].ToString();
  EXPECT_FALSE(runner.Start()) << "a rejected tree is not bound";
  EXPECT_TRUE(host.calls.empty());
}

TEST(Parse, EveryTruncationOfAnAssetParsesOrFailsCleanly) {
  // A file cut short by a crashed editor or a bad merge must give errors, never a crash or a throw.
  const std::string asset = R"(tree: Enemy
variables:
  - {name: Target, type: object}
  - {name: Points, type: objectList, value: [1, 2]}
  - {name: Home, type: vec3, value: [0, 1.5, -2]}
root:
  type: Selector
  abort: lowerPriority
  children:
    - type: Sequence
      children:
        - {type: CompareVariable, variable: Target, op: isSet}
        - {type: MoveTo, target: Target, speed: 3}
        - {type: Repeat, count: 2, child: {type: Wait, seconds: 0.5}}
    - {type: Parallel, success: one, children: [{type: Log, message: "idle {Home}"}, {type: Wait, seconds: 1}]}
)";
  // The whole asset must parse first. If it did not, the failures of its shortened forms would
  // prove nothing.
  ASSERT_TRUE(Tree::Parse(asset, "enemy.yaml", Registry()).has_value());
  // Cuts the text after every possible number of characters, from the empty string to all but the
  // last one.
  for (std::size_t length = 0; length < asset.size(); ++length) {
    const ParseResult result = Tree::Parse(asset.substr(0, length), "enemy.yaml", Registry());
    // Some shortened texts are valid, such as the one that lacks only the final line break. Those
    // must give a real tree and not a null pointer.
    if (result) {
      EXPECT_NE(*result, nullptr) << "length " << length;
      continue;
    }
    // An error result with an empty list would leave the user without a reason, so each failure
    // must hold at least one diagnostic, and each diagnostic must name the file.
    EXPECT_FALSE(result.error().empty()) << "a failure says why; length " << length;
    for (const Diagnostic& error : result.error()) EXPECT_EQ(error.file, "enemy.yaml");
  }
}

}  // namespace
}  // namespace bf::bt
