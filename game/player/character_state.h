#pragma once
// The characters' part of the state file: the hero's position and, for every NPC, its name, tag,
// position and health.
#include <nlohmann/json_fwd.hpp>

namespace bf::game {

// Adds "hero" and "npcs" to `state` (the level's state writer calls it in a gameplay scene).
void WriteCharacterState(nlohmann::json& state);
// Adds "camera" (the view the player sees: position, forward, vertical field of view) and
// "heroScreen" (pixels, top-left origin; left out when the hero is behind the camera).
void WriteViewState(nlohmann::json& state);

}  // namespace bf::game
