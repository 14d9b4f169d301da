#pragma once
// The level's part of the state file in a gameplay scene: the hero's health, the quest count and
// the outcome flags, plus whatever other subsystems add (the hero's position, the NPCs) through
// AddLevelStateWriter.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace bf::game {

// Adds the level's fields to `state` when the current world holds a level hub; else nothing.
void WriteLevelState(nlohmann::json& state);

// Registers a writer called by WriteLevelState in a gameplay scene, after the level's own fields.
// Writers are kept by `key` for the program's life; registering a key again replaces its writer
// (so registration functions may run more than once).
void AddLevelStateWriter(const std::string& key, std::function<void(nlohmann::json& state)> writer);

}  // namespace bf::game
