#pragma once
// Whether a name is one of the quality levels, for reading the settings file. The game answers from
// the graphics' quality levels; a tool that reads settings files alone gives its own answer.
#include <string_view>

namespace bf::game {

bool IsQualityLevelName(std::string_view name);

}  // namespace bf::game
