/*
 * Turns named inputs and a lost window focus into presses on the HUD's own controls. OnUpdate
 * deals with focus first, then searches the child click handlers for the ID of each pressed input
 * and calls CustomClick on the match. The back key and focus loss share the CanPause test and both
 * end in the HUD controller's PauseButton. OnEnable records the frame and the focus-loss count
 * that these checks compare against.
 */
#include "hud/hud_button_keys.h"

#include "bf/base/assert.h"
#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/input/input.h"
#include "bf/ui/button.h"
#include "hud/on_click_events.h"
#include "hud/ui_controller.h"

#include <string_view>

namespace bf::game {

void HudButtonKeys::InstallBindings() {
  auto bindIfFree = [](const std::string& name, std::vector<std::string> keys) {
    if (!Input::Binding(name)) Input::BindButton(name, std::move(keys));
  };
  bindIfFree("Attack", {"J", "Pad X"});
  bindIfFree("SpecialAttack", {"K", "Pad Y"});
  bindIfFree("BecomeFriend", {"F", "Pad RightShoulder"});
}

void HudButtonKeys::OnEnable() {
  enabledFrame_ = Time::frameCount();
  focusLossesSeen_ = Application::focusLosses();
}

bool HudButtonKeys::CanPause() const {
  const auto* hud = gameObject().GetComponent<UIController>();
  if (!hud || !hud->isLevelStart() || Time::timeScale() == 0.f) return false;
  // The hook must be connected before a level runs; until then the return above keeps it from
  // being needed.
  BF_ASSERT(isPopupOpen, "RegisterGameComponents() connects the HUD's keys to the menus");
  return !isPopupOpen();
}

bool HudButtonKeys::WantsBackKey() const {
  return Time::frameCount() > enabledFrame_ && CanPause();
}

void HudButtonKeys::OnBackKey() {
  if (auto* hud = gameObject().GetComponent<UIController>()) hud->PauseButton();
}

void HudButtonKeys::PauseWhenAway() {
  const bool lostFocus = Application::focusLosses() != focusLossesSeen_;
  // The count is stored before CanPause is asked, so a loss during the preview or under a popup is
  // used up and does not pause the level later.
  focusLossesSeen_ = Application::focusLosses();
  if (!lostFocus || !CanPause()) return;
  // No null check is needed, as CanPause is true only when the controller was found.
  gameObject().GetComponent<UIController>()->PauseButton();
}

void HudButtonKeys::OnUpdate() {
  PauseWhenAway();
  if (!gameObject().activeInHierarchy()) return;  // paused: the HUD is hidden
  auto* hud = gameObject().GetComponent<UIController>();
  for (const char* id : kIds) {
    if (!Input::GetButtonDown(id)) continue;
    // The key waits for the refill bar as a finger does: the bar lies over the button while it drains.
    if (std::string_view(id) == "SpecialAttack" && hud && hud->specialAttackDraining()) continue;
    for (OnClickEvents* events : gameObject().GetComponentsInChildren<OnClickEvents>()) {
      if (events->buttonName != id) continue;
      const auto* button = events->gameObject().GetComponent<ui::Button>();
      // A disabled button does not end the search: another handler with the same ID may still take
      // the press. The break below limits one press to one click.
      if (button && !button->IsInteractable()) continue;
      events->CustomClick();
      break;
    }
  }
}

}  // namespace bf::game
