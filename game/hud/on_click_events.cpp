/*
 * Carries out a HUD button's action, chosen by its ID string: attacks go to the hero's controller,
 * befriending to the HUD controller, and the store opens a menu. Pointer events are passed on to
 * the Button, and a release also runs CustomClick, which the keyboard and gamepad code calls
 * directly. Since IDs are plain text, CheckBindings reports one that is not in the known list; in
 * CustomClick an unmatched ID does nothing.
 */
#include "hud/on_click_events.h"

#include "analytics/ga_manager.h"
#include "bf/base/log.h"
#include "bf/tween/tween_animation.h"
#include "bf/ui/button_lookup.h"
#include "flow/game_manager.h"
#include "hud/ui_controller.h"
#include "level/references.h"
#include "player/player_controller.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace bf::game {

namespace {
// The hero's controller, or nullptr (with an error line naming the button) when it has none.
PlayerController* HeroController(std::string_view button) {
  References* refs = References::Find();
  GameObject* hero = refs ? refs->Player.Get() : nullptr;
  // A missing hero is passed over without a log line; only a hero that lacks its controller is
  // reported.
  if (!hero) return nullptr;
  PlayerController* controller = hero->GetComponentInChildren<PlayerController>(true);
  if (!controller) log::Error("The hero '{}' has no PlayerController for '{}'", hero->name(), button);
  return controller;
}
}  // namespace

void OnClickEvents::CheckBindings(BindingReport& report) {
  if (std::find(kButtonIds.begin(), kButtonIds.end(), buttonName) == kButtonIds.end())
    report.Unknown("buttonName",
                   fmt::format("OnClickEvents on '{}': unknown HUD button ID '{}' (known: {})",
                               ui::ObjectPath(gameObject()), buttonName, fmt::join(kButtonIds, ", ")));
}

void OnClickEvents::OnStart() {
  button_ = Ref<ui::Button>(gameObject().GetComponent<ui::Button>());
}

void OnClickEvents::OnEnable() {
  // Other buttons share this component, but only the befriend button plays its tween, each time it
  // is enabled.
  if (buttonName != "BecomeFriend") return;
  if (auto* appear = gameObject().GetComponent<tween::TweenAnimation>()) appear->PlayForward();
}

void OnClickEvents::CustomClick() {
  if (buttonName == "Attack") {
    // The hero is looked up on every click and not kept, so the press goes to whichever Player the
    // references hold at that moment.
    if (PlayerController* hero = HeroController("Attack")) hero->Attack();
  } else if (buttonName == "SpecialAttack") {
    if (PlayerController* hero = HeroController("SpecialAttack")) hero->SpecialAttack();
  } else if (buttonName == "BecomeFriend") {
    // The cast yields null when the HUD is not a UIController, and the press is then ignored.
    if (References* refs = References::Find())
      if (auto* hud = dynamic_cast<UIController*>(refs->Hud())) hud->OnFriendButtonPress();
  } else if (buttonName == "Store") {
    GAManager::Instance()->LogDesignEvent("GamePlay:Store");
    // InstantiateMenu refuses a menu whose root tag is already in the scene, so repeated presses
    // do not stack stores if the template's root is tagged. The event above is logged for each
    // press regardless.
    if (MenusDatabase* menus = GameManager::Instance()->menus()) menus->InstantiateMenu(menus->InApps);
  }
}

void OnClickEvents::OnPointerDown(const ui::PointerEvent& e) {
  if (ui::Button* b = button()) b->OnPointerDown(e);
}

void OnClickEvents::OnPointerUp(const ui::PointerEvent& e) {
  // The action belongs to the release, not the press, and runs even when the object has no Button.
  if (ui::Button* b = button()) b->OnPointerUp(e);
  CustomClick();
}

void OnClickEvents::OnPointerEnter(const ui::PointerEvent& e) {
  if (ui::Button* b = button()) b->OnPointerEnter(e);
}

void OnClickEvents::OnPointerExit(const ui::PointerEvent& e) {
  if (ui::Button* b = button()) b->OnPointerExit(e);
}

}  // namespace bf::game
