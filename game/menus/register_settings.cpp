/*
 * Registers the settings components by name as the menus' registration does, binding the press
 * handlers of the two panels, while the frame rate counter has no method to call.
 */
#include "menus/register_settings.h"

#include "bf/core/class_registry.h"
#include "menus/controls_menu.h"
#include "menus/frame_rate_counter.h"
#include "menus/settings_panel.h"

namespace bf::game {

void RegisterSettingsComponents() {
  auto& r = ClassRegistry::Get();
  r.Register<SettingsPanel>("SettingsPanel").Method("OnSettingPress", &SettingsPanel::OnSettingPress);
  r.Register<ControlsMenu>("ControlsMenu").Method("OnControlsPress", &ControlsMenu::OnControlsPress);
  r.Register<FrameRateCounter>("FrameRateCounter");
}

}  // namespace bf::game
