#pragma once
// Registers the world subsystem's component classes and the methods called on them by name.
namespace bf::game {
void RegisterWorldComponents();
}  // namespace bf::game
