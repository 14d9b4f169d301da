#pragma once
// One test of a parameter that a transition needs to pass.
namespace bf::anim {

// If/IfNot test bools and triggers; Greater/Less test floats and ints; Equals/NotEqual test ints.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  int parameter = 0;  // index into Controller::parameters()
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;  // unused by If/IfNot; a whole number for Equals/NotEqual
};

const char* ToString(ConditionMode mode);

}  // namespace bf::anim
