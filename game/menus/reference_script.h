#pragma once
// A picture lookup by name and a way to close the main menu, for scene events.
#include "bf/core/component.h"

#include <optional>
#include <string>
#include <vector>

namespace bf::game {

class ReferenceScript : public Component {
 public:
  std::vector<std::string> sprites;  // sprite names, set in the scene

  // The first sprite whose name equals `name` exactly, or none.
  std::optional<std::string> GetSprite(const std::string& name) const;
  // Removes the scene object tagged "MainMenu".
  void DestroyMainMenu();

  void Fields(FieldVisitor& v) override { v("sprites", sprites); }
};

}  // namespace bf::game
