#pragma once
// The level's part of the state file (hero, NPCs, outcome) in a gameplay scene.
#include <nlohmann/json_fwd.hpp>

namespace bf::game {
void WriteLevelState(nlohmann::json& state);
}  // namespace bf::game
