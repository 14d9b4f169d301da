// Broken assets must come back as errors that point at the file, line and field, never as a crash.
#include <gtest/gtest.h>

#include "bf/animation/clip_parser.h"
#include "bf/animation/controller_parser.h"

namespace bf::anim {
namespace {

// One broken text and where its first error must point. The pointers do not own their text, so
// strings built at run time must outlive the case table.
struct BadAsset {
  const char* what;
  const char* text;
  int line;             // 1-based line the first error must point at
  // Written as a path with list indices from 0, such as clips[0].length; it is empty when the
  // fault belongs to no field.
  const char* field;    // the first error's field
  const char* message;  // a piece of its message
};

// Checks only the first error, so a mistake may cause further ones without failing the case. The
// message is matched by a piece of it, which leaves its wording free to change, while file, line
// and field must match exactly.
void ExpectFirstError(const std::vector<Diagnostic>& errors, const BadAsset& c, const char* file) {
  // This leaves only the helper and not the calling test, so the caller's loop goes on to its next
  // case.
  ASSERT_FALSE(errors.empty());
  const Diagnostic& error = errors.front();
  EXPECT_EQ(error.file, file);
  EXPECT_EQ(error.line, c.line) << error.ToString();
  EXPECT_EQ(error.field, c.field) << error.ToString();
  EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
}

TEST(ClipParse, ReportsTheLineAndFieldOfEachProblem) {
  const BadAsset cases[] = {
      {"broken yaml", "clips:\n  - name: Walk\n    length: [1\n", 4, "", "end of sequence"},
      {"missing length", "clips:\n  - name: Walk\n    loop: true\n", 2, "clips[0].length", "missing"},
      {"length not a number", "clips:\n  - name: Walk\n    length: long\n", 3, "clips[0].length", "number"},
      {"zero length", "name: Walk\nlength: 0\n", 2, "length", "greater than 0"},
      {"misspelt field", "name: Walk\nlength: 1\nlooop: true\n", 3, "looop", "unknown field"},
      {"loop not a bool", "name: Walk\nlength: 1\nloop: often\n", 3, "loop", "true or false"},
      {"key past the end",
       "name: Walk\nlength: 1\ntracks:\n  Body:\n    position:\n      - {time: 2, value: [0, 0, 0]}\n", 6,
       "tracks.Body.position[0].time", "within the clip"},
      {"keys out of order",
       "name: Walk\nlength: 1\ntracks:\n  Body:\n    scale:\n      - {time: 0.5, value: [1, 1, 1]}\n"
       "      - {time: 0.2, value: [1, 1, 1]}\n",
       7, "tracks.Body.scale[1].time", "time order"},
      {"value with two numbers",
       "name: Walk\nlength: 1\ntracks:\n  Body:\n    rotation:\n      - {time: 0, value: [0, 90]}\n", 6,
       "tracks.Body.rotation[0].value", "three numbers"},
      {"event with two arguments",
       "name: Walk\nlength: 1\nevents:\n  - {time: 0, function: F, int: 1, float: 2}\n", 4, "events[0]",
       "at most one argument"},
      {"clip defined twice", "clips:\n  - {name: A, length: 1}\n  - {name: A, length: 2}\n", 3,
       "clips[1].name", "twice"},
  };
  for (const BadAsset& c : cases) {
    // Names the case in any failure below, including those raised inside the helper.
    SCOPED_TRACE(c.what);
    auto result = ParseClipLibrary(c.text, "hero.clips.yaml");
    // Stops the whole test if a broken text parses, because there would be no error to read.
    ASSERT_FALSE(result.has_value());
    ExpectFirstError(result.error(), c, "hero.clips.yaml");
  }
}

// Supplies the clip names Idle and Run that the controller texts refer to. A controller is checked
// against its library, so without these even a correct one would be refused.
ClipLibrary TwoClips() {
  auto clips =
      ParseClipLibrary("clips: [{name: Idle, length: 1, loop: true}, {name: Run, length: 0.5}]", "c");
  return std::move(clips).value();
}

// A valid controller with one line swapped out per case, so each case shows only the mistake.
std::string ControllerWith(const std::string& transitionLine) {
  return "parameters:\n"
         "  - {name: Speed, type: float}\n"
         "  - {name: Jump, type: trigger}\n"
         "states:\n"
         "  - {name: Idle, clip: Idle}\n"
         "  - {name: Run, clip: Run}\n"
         "transitions:\n" +
         transitionLine + "\n";
}

TEST(ControllerParse, ReportsTheLineAndFieldOfEachProblem) {
  // These strings are kept in named variables because the table below stores only their c_str()
  // pointers, which would dangle if they came from temporaries.
  const std::string unknownState = ControllerWith("  - {from: Idle, to: Runn, hasExitTime: true}");
  const std::string unknownSource = ControllerWith("  - {from: Walk, to: Run, hasExitTime: true}");
  const std::string unknownParameter = ControllerWith(
      "  - {from: Idle, to: Run, conditions: [{parameter: Sped, mode: Greater, threshold: 1}]}");
  // Jump is a trigger and has no number to compare, so Greater is a known mode that does not fit
  // it; the next case uses a mode that does not exist at all.
  const std::string wrongMode = ControllerWith(
      "  - {from: Idle, to: Run, conditions: [{parameter: Jump, mode: Greater, threshold: 1}]}");
  const std::string badMode =
      ControllerWith("  - {from: Idle, to: Run, conditions: [{parameter: Jump, mode: When}]}");
  const std::string noThreshold =
      ControllerWith("  - {from: Idle, to: Run, conditions: [{parameter: Speed, mode: Less}]}");
  const std::string wrongType = ControllerWith("  - {from: Idle, to: Run, hasExitTime: maybe}");
  const std::string negativeDuration =
      ControllerWith("  - {from: Idle, to: Run, hasExitTime: true, duration: -1}");
  // With neither a condition nor an exit time nothing would hold this transition back, so it would
  // fire on every update.
  const std::string neverWaits = ControllerWith("  - {from: Idle, to: Run}");
  const std::string conditionsNotList = ControllerWith("  - {from: Idle, to: Run, conditions: Speed}");
  const BadAsset cases[] = {
      {"unknown target state", unknownState.c_str(), 8, "transitions[0].to", "unknown state 'Runn'"},
      {"unknown source state", unknownSource.c_str(), 8, "transitions[0].from", "unknown state 'Walk'"},
      {"unknown parameter", unknownParameter.c_str(), 8, "transitions[0].conditions[0].parameter",
       "unknown parameter 'Sped'"},
      {"mode wrong for the type", wrongMode.c_str(), 8, "transitions[0].conditions[0].mode",
       "cannot test trigger"},
      {"unknown mode", badMode.c_str(), 8, "transitions[0].conditions[0].mode", "must be If"},
      {"missing threshold", noThreshold.c_str(), 8, "transitions[0].conditions[0].threshold", "missing"},
      {"bool field given a word", wrongType.c_str(), 8, "transitions[0].hasExitTime", "true or false"},
      {"negative duration", negativeDuration.c_str(), 8, "transitions[0].duration", "0 or more"},
      {"transition with nothing to wait for", neverWaits.c_str(), 8, "transitions[0]", "every update"},
      {"conditions not a list", conditionsNotList.c_str(), 8, "transitions[0].conditions", "list"},
      {"unknown clip", "states:\n  - {name: Idle, clip: Idle}\n  - {name: Walk, clip: Walking}\n", 3,
       "states[1].clip", "unknown clip 'Walking'"},
      {"unknown default state", "defaultState: Sleep\nstates: [{name: Idle, clip: Idle}]\n", 1,
       "defaultState", "unknown state"},
      {"parameter of unknown type",
       "parameters:\n  - {name: Speed, type: double}\nstates: [{name: Idle, clip: Idle}]\n", 2,
       "parameters[0].type", "float, int, bool or trigger"},
      {"default of the wrong type",
       "parameters:\n  - {name: Count, type: int, default: 1.5}\nstates: [{name: Idle, clip: Idle}]\n", 2,
       "parameters[0].default", "whole number"},
      {"speed parameter not a float",
       "parameters: [{name: Go, type: trigger}]\nstates:\n  - {name: Idle, clip: Idle, speedParameter: Go}\n",
       3, "states[0].speedParameter", "must be a float"},
      {"no states", "parameters: []\n", 1, "states", "missing"},
      {"unknown human bone", "rig:\n  Tail: Body/Tail\nstates: [{name: Idle, clip: Idle}]\n", 2, "rig.Tail",
       "unknown human bone"},
      {"root not a map", "- Idle\n- Run\n", 1, "", "map"},
  };
  // Parsed once for all cases, as the parser takes the library only to look names up.
  const ClipLibrary clips = TwoClips();
  for (const BadAsset& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = ParseController(c.text, "hero.controller.yaml", clips);
    ASSERT_FALSE(result.has_value());
    ExpectFirstError(result.error(), c, "hero.controller.yaml");
  }
}

TEST(ControllerParse, ReportsEveryProblemInOnePass) {
  const std::string text = ControllerWith(
      "  - {from: Idle, to: Runn, hasExitTime: true}\n"
      "  - {from: Idle, to: Run, conditions: [{parameter: Sped, mode: Greater, threshold: 1}]}");
  auto result = ParseController(text, "hero.controller.yaml", TwoClips());
  // The count is asserted, not just expected, because the next line reads the second element.
  ASSERT_EQ(result.error().size(), 2u) << ToText(result.error());
  EXPECT_EQ(result.error()[1].line, 9);
}

// Follows each kind of setting from the text into the parsed controller, using values that differ
// from what an ignored key would likely leave behind.
TEST(ControllerParse, ReadsAFullController) {
  const char* text = R"(
name: Hero
parameters:
  - {name: Speed, type: float, default: 0.5}
  - {name: Jump, type: trigger}
  - {name: Armed, type: bool, default: true}
rig: {Head: Body/Head}
layers:
  - name: Base
    defaultState: Run
    states:
      - {name: Idle, clip: Idle, behaviours: [FPSAnimator_SMB]}
      - {name: Run, clip: Run, speed: 1.5, speedParameter: Speed, loop: true}
    transitions:
      - {from: Idle, to: Run, duration: 0.2, conditions: [{parameter: Speed, mode: Greater, threshold: 0.1}]}
      - {from: Any, to: Idle, canTransitionToSelf: true, hasExitTime: true, exitTime: 0.9}
)";
  auto result = ParseController(text, "hero.controller.yaml", TwoClips());
  ASSERT_TRUE(result.has_value()) << ToText(result.error());
  const Controller& controller = result.value();
  EXPECT_EQ(controller.name(), "Hero");
  ASSERT_EQ(controller.parameters().size(), 3u);
  EXPECT_FLOAT_EQ(controller.parameters()[0].defaultValue.floatValue, 0.5f);
  EXPECT_TRUE(controller.parameters()[2].defaultValue.boolValue);
  EXPECT_EQ(controller.rig().GetBoneTransformPath(HumanBone::Head), "Body/Head");
  ASSERT_EQ(controller.layers().size(), 1u);
  const LayerDef& layer = controller.layers()[0];
  // States are stored by position, not by name: Run is the second in the list, so the default
  // state is 1.
  EXPECT_EQ(layer.defaultState, 1);
  EXPECT_EQ(layer.states[0].behaviours, std::vector<std::string>{"FPSAnimator_SMB"});
  EXPECT_FLOAT_EQ(layer.states[1].speed, 1.5f);
  // Also an index, this time into the controller's parameters, where Speed comes first.
  EXPECT_EQ(layer.states[1].speedParameter, 0);
  // The optional keeps a state that sets loop apart from one that says nothing about it. Run sets
  // it to true here although its clip does not loop.
  EXPECT_EQ(layer.states[1].loop, std::optional<bool>(true));
  // A transition is stored with the state it leaves, so the one from Idle is found under state 0.
  ASSERT_EQ(layer.states[0].transitions.size(), 1u);
  EXPECT_FLOAT_EQ(layer.states[0].transitions[0].duration, 0.2f);
  EXPECT_EQ(layer.states[0].transitions[0].conditions[0].mode, ConditionMode::Greater);
  // A transition from Any belongs to no single state and is kept in a list on the layer.
  ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
  EXPECT_TRUE(layer.anyStateTransitions[0].canTransitionToSelf);
  EXPECT_FLOAT_EQ(layer.anyStateTransitions[0].exitTime, 0.9f);
}

// Shapes nobody writes on purpose: each must give an error, not a crash or an empty success.
TEST(AssetParse, MalformedShapesAreErrors) {
  // Only failure is checked here, not the message. The texts cover empty input, YAML null, and
  // scalars, lists and maps in each other's place. The .nan length matters because comparisons
  // with it are false, so a plain test for "less than or equal to 0" would let it through.
  const char* clipTexts[] = {
      "",
      "~",
      "[]",
      "clips: 5",
      "clips: [5]",
      "clips: [{name: A, length: 1, tracks: [1]}]",
      "name: A\nlength: 1\ntracks: {Body: 5}",
      "name: A\nlength: 1\ntracks: {Body: {position: {time: 0}}}",
      "name: A\nlength: 1\ntracks: {Body: {position: [[0, 1]]}}",
      "name: A\nlength: 1\nevents: {time: 0}",
      "name: A\nlength: 1\nevents: [{time: 0}]",
      "name: [A]\nlength: 1",
      "name: A\nlength: .nan",
      "name: A\nlength: 1\ntracks: {[1, 2]: {}}",
  };
  for (const char* text : clipTexts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseClipLibrary(text, "x.yaml").has_value());
  }
  const ClipLibrary clips = TwoClips();
  // Besides wrong shapes, these break rules of meaning: a state may not be called Any, since
  // transitions use that word for every source; two states may not share a name; and states may
  // not be given both at the root and in layers.
  const char* controllerTexts[] = {
      "",
      "~",
      "states: 5",
      "states: [5]",
      "states: []",
      "states: [{name: [1], clip: {a: 1}}]",
      "layers: {}",
      "layers: []",
      "layers: [5]",
      "parameters: [{}]\nstates: [{name: Idle, clip: Idle}]",
      "rig: [1]\nstates: [{name: Idle, clip: Idle}]",
      "states: [{name: Any, clip: Idle}]",
      "states: [{name: Idle, clip: Idle}]\ntransitions: [{from: Idle}]",
      "states: [{name: Idle, clip: Idle}, {name: Idle, clip: Run}]",
      "layers: [{states: [{name: Idle, clip: Idle}], weight: 2}]",
      "states: [{name: Idle, clip: Idle}]\nlayers: [{states: [{name: Idle, clip: Idle}]}]",
  };
  for (const char* text : controllerTexts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseController(text, "x.yaml", clips).has_value());
  }
  // A rig text must have a rig map from bone names to paths, so an empty text, a plain number, a
  // list as a path and a map under another key are all refused.
  for (const char* text : {"", "rig: 5", "rig: {Head: [1]}", "bones: {Head: A}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseRig(text, "x.yaml").has_value());
  }
}

TEST(AssetFiles, UnreadableFilesAreErrorsNamingThePath) {
  auto clips = LoadClipLibrary("/nonexistent/hero.clips.yaml");
  ASSERT_FALSE(clips.has_value());
  EXPECT_EQ(clips.error()[0].file, "/nonexistent/hero.clips.yaml");
  // Parsed lines count from 1, so 0 says that the error concerns the file itself and no line in
  // it.
  EXPECT_EQ(clips.error()[0].line, 0);
  // The empty library plays no part in the result, because the file cannot be read in the first
  // place.
  EXPECT_FALSE(LoadController("/nonexistent/hero.controller.yaml", ClipLibrary{}).has_value());
  EXPECT_FALSE(LoadRig("/nonexistent/hero.rig.yaml").has_value());
}

}  // namespace
}  // namespace bf::anim
