#pragma once
// Registers the start-up components (splash, storyboard, spinner, fader, device adaptation) and the
// methods scene bindings call on them by name.
namespace bf::game {
void RegisterFlowStartupComponents();
}  // namespace bf::game
