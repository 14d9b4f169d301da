#pragma once
// The state file's "animals": each wandering animal's name, position and what it is doing
// ("walking", "grazing" or "running"), so a scripted run can see the herds live.
#include <nlohmann/json_fwd.hpp>

namespace bf::game {

void WriteAnimalState(nlohmann::json& state);

}  // namespace bf::game
