#pragma once
// A named input of a controller that the game sets and transitions test.
#include <string>

namespace bf::anim {

enum class ParameterType { Float, Int, Bool, Trigger };

// The value of one parameter; only the member matching its type is meaningful (triggers use boolValue).
struct ParameterValue {
  float floatValue = 0.0f;
  int intValue = 0;
  bool boolValue = false;
};

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Float;
  ParameterValue defaultValue;
};

// "float", "int", "bool", "trigger".
const char* ToString(ParameterType type);

}  // namespace bf::anim
