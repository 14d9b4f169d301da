/*
 * Enters the settings components in the class registry under their class names, and names the
 * press handlers of two of them so that they can be called by name.
 */
#include "settings/register_settings.h"

#include "bf/core/class_registry.h"
#include "settings/controls_menu.h"
#include "settings/frame_rate_counter.h"
#include "settings/settings_panel.h"

namespace bf::game {

void RegisterSettingsComponents() {
  auto& r = ClassRegistry::Get();
  r.Register<SettingsPanel>("SettingsPanel").Method("OnSettingPress", &SettingsPanel::OnSettingPress);
  r.Register<ControlsMenu>("ControlsMenu").Method("OnControlsPress", &ControlsMenu::OnControlsPress);
  r.Register<FrameRateCounter>("FrameRateCounter");
}

}  // namespace bf::game
