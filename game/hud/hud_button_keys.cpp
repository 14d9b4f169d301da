#include "hud/hud_button_keys.h"

#include "bf/core/game_object.h"
#include "bf/input/input.h"
#include "bf/ui/button.h"
#include "hud/on_click_events.h"

namespace bf::game {

void HudButtonKeys::InstallBindings() {
  auto bindIfFree = [](const std::string& name, std::vector<std::string> keys) {
    if (!Input::Binding(name)) Input::BindButton(name, std::move(keys));
  };
  bindIfFree("Attack", {"J", "Pad X"});
  bindIfFree("SpecialAttack", {"K", "Pad Y"});
  bindIfFree("BecomeFriend", {"F", "Pad RightShoulder"});
}

void HudButtonKeys::OnUpdate() {
  for (const char* id : kIds) {
    if (!Input::GetButtonDown(id)) continue;
    for (OnClickEvents* events : gameObject().GetComponentsInChildren<OnClickEvents>()) {
      if (events->buttonName != id) continue;
      const auto* button = events->gameObject().GetComponent<ui::Button>();
      if (button && !button->IsInteractable()) continue;
      events->CustomClick();
      break;
    }
  }
}

}  // namespace bf::game
