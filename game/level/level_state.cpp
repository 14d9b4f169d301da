#include "level/level_state.h"

#include <nlohmann/json.hpp>

namespace bf::game {

void WriteLevelState(nlohmann::json&) {}

}  // namespace bf::game
