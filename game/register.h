#pragma once
// Registers every component class of the game with the engine, and the game's part of the state
// file that headless runs write.
#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace bf {
class World;
}

namespace bf::game {

// Registers the engine component classes the game is built from, then the game's own.
void RegisterGameComponents();
// Installs the game's per-frame systems in their order: input, then `script` (the headless script
// runner, when there is one, so that a scripted tap is dispatched in the same frame), physics,
// behaviour trees (they read this frame's contacts), animation (after the update), tweens, and the
// UI. The renderer is the caller's: it needs a device. The executable, the benchmarks and every
// test fixture that runs the game's scenes install through this one function.
void InstallGameSystems(World& world, const std::function<void()>& script = {});
// Adds the game's fields (game state, progress, level) to a state document.
void WriteGameState(nlohmann::json& state);

}  // namespace bf::game
