#pragma once
// The live values of a controller's parameters for one animator, and the condition tests on them.
#include <vector>

#include "bf/animation/condition.h"
#include "bf/animation/parameter.h"

namespace bf::anim {

class ParameterStore {
 public:
  // `defs` must outlive the store (it belongs to the shared controller).
  explicit ParameterStore(const std::vector<ParameterDef>& defs);

  const ParameterDef& def(int index) const { return (*defs_)[static_cast<std::size_t>(index)]; }
  const ParameterValue& value(int index) const { return values_[static_cast<std::size_t>(index)]; }
  ParameterValue& value(int index) { return values_[static_cast<std::size_t>(index)]; }

  bool Holds(const Condition& condition) const;
  bool AllHold(const std::vector<Condition>& conditions) const;
  // Clears every trigger these conditions wait for: a trigger fires one transition, then it is spent.
  void ConsumeTriggers(const std::vector<Condition>& conditions);

 private:
  const std::vector<ParameterDef>* defs_;
  std::vector<ParameterValue> values_;
};

}  // namespace bf::anim
