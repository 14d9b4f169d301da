#pragma once
// Registers the menus subsystem's component classes and the methods called on them by name.
namespace bf::game {
void RegisterMenusComponents();
}  // namespace bf::game
