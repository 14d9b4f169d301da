/*
 * Searches the scene's sprite list in order and hands back a copy of the name, and removes the
 * main menu from its own object's world, doing nothing if there is none.
 */
#include "menus/reference_script.h"

#include "bf/core/world.h"
#include "flow/tags.h"

#include <algorithm>

namespace bf::game {

std::optional<std::string> ReferenceScript::GetSprite(const std::string& name) const {
  const auto it = std::find(sprites.begin(), sprites.end(), name);
  if (it == sprites.end()) return std::nullopt;
  return *it;
}

void ReferenceScript::DestroyMainMenu() {
  World& world = gameObject().world();
  if (GameObject* menu = world.FindWithTag(Tags::MainMenu)) world.Remove(*menu);
}

}  // namespace bf::game
