#pragma once
// Drops devices with little memory to the cheapest quality level when it is created.
#include "bf/core/component.h"

#include <string>
#include <vector>

namespace bf::game {

class Quality : public Component {
 public:
  // The engine's quality-level names, read at creation.
  std::vector<std::string> names;

  void OnCreate() override;
};

}  // namespace bf::game
