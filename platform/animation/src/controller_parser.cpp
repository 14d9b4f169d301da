/*
 * Turns YAML text into a Controller, or into a Rig on its own. Names are resolved to indices while
 * reading, so order matters: parameters come first, then each layer's states, then the default
 * state and transitions that refer to them. A single base layer may be written at the top level,
 * or all layers may be listed under layers. Readers report problems to a shared YamlReader and
 * mostly carry on, so one run can collect many errors. The result is handed out only if the reader
 * has not failed, which is why half-built items may pass through in between.
 */
#include "bf/animation/controller_parser.h"

#include <fmt/format.h>

#include <cmath>

#include "yaml_reader.h"

namespace bf::anim {
namespace {

// Stands for every state when used as a transition's from. ReadState refuses it as a state name,
// so the two meanings cannot clash.
constexpr std::string_view kAnyState = "Any";

std::optional<ParameterType> ParameterTypeFromString(std::string_view text) {
  if (text == "float") return ParameterType::Float;
  if (text == "int") return ParameterType::Int;
  if (text == "bool") return ParameterType::Bool;
  if (text == "trigger") return ParameterType::Trigger;
  return std::nullopt;
}

std::optional<ConditionMode> ConditionModeFromString(std::string_view text) {
  // Matching against ToString keeps one set of spellings for reading and for messages. The match
  // is case-sensitive: Greater is accepted, greater is not.
  for (ConditionMode mode : {ConditionMode::If, ConditionMode::IfNot, ConditionMode::Greater,
                             ConditionMode::Less, ConditionMode::Equals, ConditionMode::NotEqual}) {
    if (text == ToString(mode)) return mode;
  }
  return std::nullopt;
}

// Decides which tests a parameter type allows. Greater and Less work on float and int, but Equals
// and NotEqual on int alone, so a float cannot be tested for an exact value.
bool ModeFitsType(ConditionMode mode, ParameterType type) {
  switch (mode) {
    case ConditionMode::If:
    case ConditionMode::IfNot:
      return type == ParameterType::Bool || type == ParameterType::Trigger;
    case ConditionMode::Greater:
    case ConditionMode::Less:
      return type == ParameterType::Float || type == ParameterType::Int;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual:
      return type == ParameterType::Int;
  }
  return false;
}

// A parameter's place in the returned list is the index that conditions and speedParameter store,
// so the list must not be reordered afterwards.
std::vector<ParameterDef> ReadParameters(YamlReader& reader, const YAML::Node& list) {
  std::vector<ParameterDef> result;
  if (!list) return result;
  if (!reader.ExpectSequence(list, "parameters")) return result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const YAML::Node node = list[i];
    const std::string field = FieldPath("parameters", i);
    if (!reader.ExpectMap(node, field)) continue;
    reader.RejectUnknownKeys(node, field, {"name", "type", "default"});
    auto name = reader.String(node, "name", field, true);
    auto typeName = reader.String(node, "type", field, true);
    if (!name || !typeName) continue;
    auto type = ParameterTypeFromString(*typeName);
    if (!type) {
      reader.Error(node["type"], FieldPath(field, "type"), "must be float, int, bool or trigger");
      continue;
    }
    bool duplicate = false;
    for (const ParameterDef& earlier : result) duplicate = duplicate || earlier.name == *name;
    if (duplicate) {
      reader.Error(node["name"], FieldPath(field, "name"),
                   fmt::format("parameter '{}' is declared twice", *name));
      continue;
    }
    ParameterDef def{*name, *type, {}};
    // Only the field that fits the type is filled. A missing default means 0 or false.
    switch (*type) {
      case ParameterType::Float:
        def.defaultValue.floatValue = reader.Float(node, "default", field, false).value_or(0);
        break;
      case ParameterType::Int:
        def.defaultValue.intValue = reader.Int(node, "default", field, false).value_or(0);
        break;
      case ParameterType::Bool:
      case ParameterType::Trigger:
        def.defaultValue.boolValue = reader.Bool(node, "default", field, false).value_or(false);
        break;
    }
    result.push_back(std::move(def));
  }
  return result;
}

int IndexOfParameter(const std::vector<ParameterDef>& parameters, std::string_view name) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int IndexOfState(const std::vector<StateDef>& states, std::string_view name) {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Checks run from names to meaning: the parameter must exist and the mode must be known before the
// two can be checked against each other.
std::optional<Condition> ReadCondition(YamlReader& reader, const YAML::Node& node, const std::string& field,
                                       const std::vector<ParameterDef>& parameters) {
  if (!reader.ExpectMap(node, field)) return std::nullopt;
  reader.RejectUnknownKeys(node, field, {"parameter", "mode", "threshold"});
  auto parameterName = reader.String(node, "parameter", field, true);
  auto modeName = reader.String(node, "mode", field, true);
  if (!parameterName || !modeName) return std::nullopt;
  const int parameter = IndexOfParameter(parameters, *parameterName);
  if (parameter < 0) {
    reader.Error(node["parameter"], FieldPath(field, "parameter"),
                 fmt::format("unknown parameter '{}'", *parameterName));
    return std::nullopt;
  }
  auto mode = ConditionModeFromString(*modeName);
  if (!mode) {
    reader.Error(node["mode"], FieldPath(field, "mode"),
                 "must be If, IfNot, Greater, Less, Equals or NotEqual");
    return std::nullopt;
  }
  const ParameterType type = parameters[static_cast<std::size_t>(parameter)].type;
  if (!ModeFitsType(*mode, type)) {
    reader.Error(
        node["mode"], FieldPath(field, "mode"),
        fmt::format("{} cannot test {} parameter '{}'", ToString(*mode), ToString(type), *parameterName));
    return std::nullopt;
  }
  // If and IfNot keep this 0 as their threshold; the other modes must supply one.
  Condition condition{parameter, *mode, 0.0f};
  if (*mode != ConditionMode::If && *mode != ConditionMode::IfNot) {
    auto threshold = reader.Float(node, "threshold", field, true);
    if (!threshold) return std::nullopt;
    // An int never equals 2.5, so that threshold would make Equals always false and NotEqual
    // always true: floor gives 2, which differs, and the condition is rejected. Greater and Less
    // may use 2.5.
    if (type == ParameterType::Int && (*mode == ConditionMode::Equals || *mode == ConditionMode::NotEqual) &&
        std::floor(*threshold) != *threshold) {
      reader.Error(node["threshold"], FieldPath(field, "threshold"),
                   "must be a whole number for an int parameter");
      return std::nullopt;
    }
    condition.threshold = *threshold;
  } else if (node["threshold"]) {
    // Reported, but the condition is still returned; the recorded error is what fails the parse.
    reader.Error(node["threshold"], FieldPath(field, "threshold"),
                 fmt::format("{} takes no threshold", *modeName));
  }
  return condition;
}

std::optional<StateDef> ReadState(YamlReader& reader, const YAML::Node& node, const std::string& field,
                                  const std::vector<ParameterDef>& parameters, const ClipLibrary& clips) {
  if (!reader.ExpectMap(node, field)) return std::nullopt;
  reader.RejectUnknownKeys(node, field, {"name", "clip", "speed", "speedParameter", "loop", "behaviours"});
  auto name = reader.String(node, "name", field, true);
  auto clip = reader.String(node, "clip", field, true);
  if (!name || !clip) return std::nullopt;
  if (*name == kAnyState) {
    reader.Error(node["name"], FieldPath(field, "name"), "'Any' is reserved for transitions from any state");
    return std::nullopt;
  }
  // Reading goes on after this error so that the state still enters the layer, and transitions
  // naming it are not also reported as unknown.
  if (!clips.Find(*clip)) {
    reader.Error(node["clip"], FieldPath(field, "clip"), fmt::format("unknown clip '{}'", *clip));
  }
  StateDef state;
  state.name = *name;
  state.clip = *clip;
  state.speed = reader.Float(node, "speed", field, false).value_or(1.0f);
  if (auto speedParameter = reader.String(node, "speedParameter", field, false)) {
    // Stored as an index into parameters. It may be -1 here, but that case records an error, so no
    // controller with it is returned.
    state.speedParameter = IndexOfParameter(parameters, *speedParameter);
    if (state.speedParameter < 0) {
      reader.Error(node["speedParameter"], FieldPath(field, "speedParameter"),
                   fmt::format("unknown parameter '{}'", *speedParameter));
    } else if (parameters[static_cast<std::size_t>(state.speedParameter)].type != ParameterType::Float) {
      reader.Error(node["speedParameter"], FieldPath(field, "speedParameter"),
                   fmt::format("parameter '{}' must be a float", *speedParameter));
    }
  }
  // Kept as an optional: a state that says nothing about looping stays distinct from one that says
  // false.
  state.loop = reader.Bool(node, "loop", field, false);
  if (const YAML::Node behaviours = node["behaviours"]) {
    const std::string behavioursField = FieldPath(field, "behaviours");
    if (reader.ExpectSequence(behaviours, behavioursField)) {
      for (std::size_t i = 0; i < behaviours.size(); ++i) {
        // Hook texts are stored as written. Nothing here looks a hook up, so an unknown name is
        // not a parse error.
        if (auto hook = reader.AsString(behaviours[i], FieldPath(behavioursField, i)))
          state.behaviours.push_back(*hook);
      }
    }
  }
  return state;
}

// Reads one transition into `layer`: onto its source state, or onto the layer's Any-state list.
void ReadTransition(YamlReader& reader, const YAML::Node& node, const std::string& field,
                    const std::vector<ParameterDef>& parameters, LayerDef& layer) {
  if (!reader.ExpectMap(node, field)) return;
  reader.RejectUnknownKeys(
      node, field,
      {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
  auto from = reader.String(node, "from", field, true);
  auto to = reader.String(node, "to", field, true);
  if (!from || !to) return;
  // Any has no index of its own, so a fromIndex of -1 means either Any or an unknown state;
  // fromAny tells them apart in the checks below.
  const bool fromAny = *from == kAnyState;
  const int fromIndex = fromAny ? -1 : IndexOfState(layer.states, *from);
  if (!fromAny && fromIndex < 0) {
    reader.Error(node["from"], FieldPath(field, "from"), fmt::format("unknown state '{}'", *from));
  }
  Transition transition;
  // The target is looked up even when the source is unknown, so both names can be reported
  // together.
  transition.to = IndexOfState(layer.states, *to);
  if (transition.to < 0)
    reader.Error(node["to"], FieldPath(field, "to"), fmt::format("unknown state '{}'", *to));
  if (const YAML::Node conditions = node["conditions"]) {
    const std::string conditionsField = FieldPath(field, "conditions");
    if (reader.ExpectSequence(conditions, conditionsField)) {
      for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (auto condition = ReadCondition(reader, conditions[i], FieldPath(conditionsField, i), parameters))
          transition.conditions.push_back(*condition);
      }
    }
  }
  // With all timing fields left out, the transition has no exit time and a duration of 0. exitTime
  // falls back to 1.
  transition.hasExitTime = reader.Bool(node, "hasExitTime", field, false).value_or(false);
  transition.exitTime = reader.Float(node, "exitTime", field, false).value_or(1.0f);
  transition.duration = reader.Float(node, "duration", field, false).value_or(0.0f);
  transition.canTransitionToSelf = reader.Bool(node, "canTransitionToSelf", field, false).value_or(false);
  if (transition.exitTime < 0.0f)
    reader.Error(node["exitTime"], FieldPath(field, "exitTime"), "must not be negative");
  if (transition.duration < 0.0f)
    reader.Error(node["duration"], FieldPath(field, "duration"), "must be a number of seconds, 0 or more");
  if (!transition.hasExitTime && !node["conditions"])
    reader.Error(node, field, "needs conditions or hasExitTime, or it would fire on every update");
  if (node["canTransitionToSelf"] && !fromAny)
    reader.Error(node["canTransitionToSelf"], FieldPath(field, "canTransitionToSelf"),
                 "only applies to transitions from Any");
  // Comes after the field checks so that they all run, and before the push because fromIndex is
  // about to be used as a vector index.
  if (transition.to < 0 || (!fromAny && fromIndex < 0)) return;
  if (fromAny) {
    layer.anyStateTransitions.push_back(std::move(transition));
  } else {
    // For states Idle and Walk, a transition from Idle to Walk gets to = 1 and is added to
    // states[0].
    layer.states[static_cast<std::size_t>(fromIndex)].transitions.push_back(std::move(transition));
  }
}

// A layer's body: states, default state and transitions, at `field` ("" for the top-level base layer).
void ReadLayerBody(YamlReader& reader, const YAML::Node& node, const std::string& field,
                   const std::vector<ParameterDef>& parameters, const ClipLibrary& clips, LayerDef& layer) {
  const YAML::Node states = node["states"];
  const std::string statesField = FieldPath(field, "states");
  if (!states) {
    reader.Error(node, statesField, "missing");
    return;
  }
  if (!reader.ExpectSequence(states, statesField)) return;
  // All states are read before any transition, so a transition may name a state from anywhere in
  // the list.
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string stateField = FieldPath(statesField, i);
    auto state = ReadState(reader, states[i], stateField, parameters, clips);
    if (!state) continue;
    if (IndexOfState(layer.states, state->name) >= 0) {
      reader.Error(states[i]["name"], FieldPath(stateField, "name"),
                   fmt::format("state '{}' is defined twice", state->name));
      continue;
    }
    layer.states.push_back(std::move(*state));
  }
  // Tests the authored list, not layer.states, so a list whose states were all rejected does not
  // get this second error on top.
  if (states.size() == 0) reader.Error(states, statesField, "a layer needs at least one state");
  if (auto defaultState = reader.String(node, "defaultState", field, false)) {
    layer.defaultState = IndexOfState(layer.states, *defaultState);
    if (layer.defaultState < 0) {
      reader.Error(node["defaultState"], FieldPath(field, "defaultState"),
                   fmt::format("unknown state '{}'", *defaultState));
      layer.defaultState = 0;
    }
  }
  if (const YAML::Node transitions = node["transitions"]) {
    const std::string transitionsField = FieldPath(field, "transitions");
    if (reader.ExpectSequence(transitions, transitionsField)) {
      for (std::size_t i = 0; i < transitions.size(); ++i)
        ReadTransition(reader, transitions[i], FieldPath(transitionsField, i), parameters, layer);
    }
  }
}

// Fills a rig from a map of bone name to part path. ParseController and ParseRig share it, so a
// rig section means the same in both kinds of file.
void ReadRigMap(YamlReader& reader, const YAML::Node& node, const std::string& field, Rig& rig) {
  if (!reader.ExpectMap(node, field)) return;
  for (const auto& entry : node) {
    auto boneName = reader.AsString(entry.first, field);
    if (!boneName) continue;
    const std::string boneField = FieldPath(field, *boneName);
    auto bone = HumanBoneFromString(*boneName);
    if (!bone) {
      reader.Error(entry.first, boneField,
                   "unknown human bone (Hips, Spine, Chest, Neck, Head, LeftHand, ...)");
      continue;
    }
    if (auto path = reader.AsString(entry.second, boneField)) rig.SetBone(*bone, *path);
  }
}

}  // namespace

// Takes the finished clip library because states are checked against its clip names, so clips must
// be parsed before controllers.
ParseResult<Controller> ParseController(std::string_view text, std::string_view fileName,
                                        const ClipLibrary& clips) {
  std::vector<Diagnostic> errors;
  YamlReader reader(std::string(fileName), errors);
  auto root = reader.Load(text);
  if (!root) return Unexpected(std::move(errors));
  // Stops here because the lookups by key below need a map.
  if (!reader.ExpectMap(*root, "")) return Unexpected(std::move(errors));
  reader.RejectUnknownKeys(*root, "",
                           {"name", "parameters", "rig", "layers", "states", "defaultState", "transitions"});
  const std::string name = reader.String(*root, "name", "", false).value_or("");
  // Read before the layers, whose states and conditions refer to parameters by index.
  std::vector<ParameterDef> parameters = ReadParameters(reader, (*root)["parameters"]);
  Rig rig;
  if (const YAML::Node rigNode = (*root)["rig"]) ReadRigMap(reader, rigNode, "rig", rig);

  std::vector<LayerDef> layers;
  if (const YAML::Node layerList = (*root)["layers"]) {
    // The two forms cannot be mixed: a top-level states list beside layers would otherwise be
    // silently left unread.
    for (std::string_view key : {"states", "defaultState", "transitions"}) {
      if ((*root)[std::string(key)])
        reader.Error((*root)[std::string(key)], std::string(key),
                     "belongs inside a layer when `layers` is used");
    }
    if (reader.ExpectSequence(layerList, "layers")) {
      if (layerList.size() == 0) reader.Error(layerList, "layers", "needs at least one layer");
      for (std::size_t i = 0; i < layerList.size(); ++i) {
        const YAML::Node node = layerList[i];
        const std::string field = FieldPath("layers", i);
        if (!reader.ExpectMap(node, field)) continue;
        reader.RejectUnknownKeys(node, field, {"name", "weight", "states", "defaultState", "transitions"});
        LayerDef layer;
        // Unnamed layers are numbered from 0 by position, so the second one becomes "Layer 1".
        layer.name = reader.String(node, "name", field, false).value_or(fmt::format("Layer {}", i));
        layer.weight = reader.Float(node, "weight", field, false).value_or(1.0f);
        // Both limits are allowed. A weight outside them is reported, and the layer's body is
        // still read to find further errors.
        if (layer.weight < 0.0f || layer.weight > 1.0f)
          reader.Error(node["weight"], FieldPath(field, "weight"), "must be between 0 and 1");
        ReadLayerBody(reader, node, field, parameters, clips, layer);
        layers.push_back(std::move(layer));
      }
    }
  } else {
    // In the short form the root map itself is the single layer, so its field paths start with an
    // empty prefix.
    LayerDef base;
    base.name = "Base";
    ReadLayerBody(reader, *root, "", parameters, clips, base);
    layers.push_back(std::move(base));
  }
  // The one gate for all errors collected above: indices left at -1 do not get past it.
  if (reader.failed()) return Unexpected(std::move(errors));
  return Controller(name, std::move(parameters), std::move(layers), std::move(rig));
}

// The diagnostics here cover reading the file; ParseController starts its own list for the
// content.
ParseResult<Controller> LoadController(const std::filesystem::path& path, const ClipLibrary& clips) {
  std::vector<Diagnostic> errors;
  auto text = ReadTextFile(path, errors);
  if (!text) return Unexpected(std::move(errors));
  return ParseController(*text, path.string(), clips);
}

// Reads a document that holds a rig and nothing else. The Rig it returns can be given to
// Animator::SetRig.
ParseResult<Rig> ParseRig(std::string_view text, std::string_view fileName) {
  std::vector<Diagnostic> errors;
  YamlReader reader(std::string(fileName), errors);
  auto root = reader.Load(text);
  if (!root) return Unexpected(std::move(errors));
  if (!reader.ExpectMap(*root, "")) return Unexpected(std::move(errors));
  reader.RejectUnknownKeys(*root, "", {"rig"});
  Rig rig;
  if (const YAML::Node rigNode = (*root)["rig"]) {
    ReadRigMap(reader, rigNode, "rig", rig);
  } else {
    // Unlike in ParseController, the rig section is required here.
    reader.Error(*root, "rig", "missing");
  }
  if (reader.failed()) return Unexpected(std::move(errors));
  return rig;
}

ParseResult<Rig> LoadRig(const std::filesystem::path& path) {
  std::vector<Diagnostic> errors;
  auto text = ReadTextFile(path, errors);
  if (!text) return Unexpected(std::move(errors));
  return ParseRig(*text, path.string());
}

}  // namespace bf::anim
