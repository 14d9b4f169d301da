#pragma once
// Registers the player subsystem's component classes and the methods called on them by name.
namespace bf::game {
void RegisterPlayerComponents();
}  // namespace bf::game
