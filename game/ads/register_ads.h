#pragma once
// Registers the ads subsystem's component classes and the methods called on them by name.
namespace bf::game {
void RegisterAdsComponents();
}  // namespace bf::game
