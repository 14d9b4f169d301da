#pragma once
// Registers the level subsystem's component classes and the methods called on them by name.
namespace bf::game {
void RegisterLevelComponents();
}  // namespace bf::game
