/*
 * Holds the parsed definition of an animation controller and finds parameters and states by name.
 * The lookups return positions in the stored lists, or -1 if nothing matches, and callers use
 * those positions as handles. The ToString functions give the spellings used in messages and, for
 * condition modes, in controller files.
 */
#include "bf/animation/controller.h"

#include "bf/animation/condition.h"

namespace bf::anim {

Controller::Controller(std::string name, std::vector<ParameterDef> parameters, std::vector<LayerDef> layers,
                       Rig rig)
    : name_(std::move(name)),
      parameters_(std::move(parameters)),
      layers_(std::move(layers)),
      rig_(std::move(rig)) {}

int Controller::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Controller::FindState(int layer, std::string_view name) const {
  // A bad layer gives -1 like an unknown name, so Animator::Play handles both with one check.
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const char* ToString(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// The controller parser matches file text against these strings, so changing one changes which
// files load.
const char* ToString(ConditionMode mode) {
  switch (mode) {
    case ConditionMode::If:
      return "If";
    case ConditionMode::IfNot:
      return "IfNot";
    case ConditionMode::Greater:
      return "Greater";
    case ConditionMode::Less:
      return "Less";
    case ConditionMode::Equals:
      return "Equals";
    case ConditionMode::NotEqual:
      return "NotEqual";
  }
  return "?";
}

}  // namespace bf::anim
