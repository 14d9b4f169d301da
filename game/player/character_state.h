#pragma once
// The characters' part of the state file: the hero's position and, for every NPC, its name, tag,
// position and health.
#include <nlohmann/json_fwd.hpp>

namespace bf::game {

// Adds "hero" and "npcs" to `state` (the level's state writer calls it in a gameplay scene).
void WriteCharacterState(nlohmann::json& state);

}  // namespace bf::game
