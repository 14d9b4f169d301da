#pragma once
// The radar's and the arrow's part of the state file: how many markers the radar holds and what
// the arrow points at, so that scripted runs can check both.
#include <nlohmann/json_fwd.hpp>

namespace bf::game {

void WriteRadarState(nlohmann::json& state);

}  // namespace bf::game
