#pragma once
// The engine facilities the game runs with: their component classes and their per-frame systems.
// Kept apart from main so that adding a facility is one place to edit.
namespace bf {
class World;
}

namespace bf::app {

// Registers every component class the game's assets use (the engine's and the game's).
void RegisterAllComponents();
// Installs the per-frame systems of the facilities (after input and the script runner, before the
// UI and the renderer, which main installs itself).
void InstallSimulationSystems(World& world);

}  // namespace bf::app
