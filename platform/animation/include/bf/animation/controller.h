#pragma once
// A character's animation state machine: parameters, layers of states and transitions, and its rig.
// Immutable once loaded; share one between every animator of that kind of character.
#include <string>
#include <string_view>
#include <vector>

#include "bf/animation/layer_def.h"
#include "bf/animation/parameter.h"
#include "bf/animation/rig.h"

namespace bf::anim {

class Controller {
 public:
  Controller() = default;
  // Indices inside layers must be valid (the parser guarantees it).
  Controller(std::string name, std::vector<ParameterDef> parameters, std::vector<LayerDef> layers, Rig rig);

  const std::string& name() const { return name_; }
  const std::vector<ParameterDef>& parameters() const { return parameters_; }
  const std::vector<LayerDef>& layers() const { return layers_; }
  const Rig& rig() const { return rig_; }

  // Index of the parameter named `name`, or -1.
  int FindParameter(std::string_view name) const;
  // Index of the state named `name` in layer `layer`, or -1.
  int FindState(int layer, std::string_view name) const;

 private:
  std::string name_;
  std::vector<ParameterDef> parameters_;
  std::vector<LayerDef> layers_;
  Rig rig_;
};

}  // namespace bf::anim
