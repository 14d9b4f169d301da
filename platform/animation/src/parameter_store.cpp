/*
 * Starts each parameter at its default, tests transition conditions against the current values and
 * clears the triggers a transition has used.
 */
#include "parameter_store.h"

namespace bf::anim {

ParameterStore::ParameterStore(const std::vector<ParameterDef>& defs) : defs_(&defs) {
  values_.reserve(defs.size());
  for (const ParameterDef& def : defs) values_.push_back(def.defaultValue);
}

bool ParameterStore::Holds(const Condition& condition) const {
  const ParameterValue& v = value(condition.parameter);
  const bool isInt = def(condition.parameter).type == ParameterType::Int;
  // Greater and Less compare as float, so an Int is converted first; other types use floatValue.
  const float number = isInt ? static_cast<float>(v.intValue) : v.floatValue;
  switch (condition.mode) {
    case ConditionMode::If:
      return v.boolValue;
    case ConditionMode::IfNot:
      return !v.boolValue;
    case ConditionMode::Greater:
      return number > condition.threshold;
    case ConditionMode::Less:
      return number < condition.threshold;
    case ConditionMode::Equals:
      // Equality looks only at intValue and truncates the threshold: 2.7 compares as 2.
      return v.intValue == static_cast<int>(condition.threshold);
    case ConditionMode::NotEqual:
      return v.intValue != static_cast<int>(condition.threshold);
  }
  return false;
}

// An empty list holds, so a transition without conditions depends on its exit time alone.
bool ParameterStore::AllHold(const std::vector<Condition>& conditions) const {
  for (const Condition& condition : conditions) {
    if (!Holds(condition)) return false;
  }
  return true;
}

void ParameterStore::ConsumeTriggers(const std::vector<Condition>& conditions) {
  for (const Condition& condition : conditions) {
    // An IfNot condition held because the trigger was already clear, so it has nothing to spend.
    if (def(condition.parameter).type == ParameterType::Trigger && condition.mode == ConditionMode::If)
      value(condition.parameter).boolValue = false;
  }
}

}  // namespace bf::anim
