#pragma once
// Registers the hud subsystem's component classes and the methods called on them by name.
namespace bf::game {
void RegisterHudComponents();
}  // namespace bf::game
