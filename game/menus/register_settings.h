#pragma once

namespace bf::game {

// The settings' components and the methods their menus' buttons call.
void RegisterSettingsComponents();

}  // namespace bf::game
