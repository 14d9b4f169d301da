#pragma once
// Registers every component class of the game with the engine, and the game's part of the state
// file that headless runs write.
#include <nlohmann/json_fwd.hpp>

namespace bf::game {

// Registers the engine component classes the game is built from, then the game's own.
void RegisterGameComponents();
// Adds the game's fields (game state, progress, level) to a state document.
void WriteGameState(nlohmann::json& state);
// Resets every static of the game (tests, between runs in one process).
void ResetGameStatics();

}  // namespace bf::game
