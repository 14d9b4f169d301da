#pragma once
// A hash of the simulated state, to compare two runs: every active scene object's name and world
// pose (exact bits), the random generator's state and the game's own fields of the state file (health,
// quest, progress, game state), leaving out the clocks so that a run split by a pause compares equal.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace bf {
class World;
}

namespace bf::app {

uint64_t StateHash(const World& world, const nlohmann::json& gameState);
// The hash as 16 hex digits, as the state file holds it.
std::string StateHashText(uint64_t hash);

}  // namespace bf::app
