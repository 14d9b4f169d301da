#include "hud/on_click_events.h"

#include "analytics/ga_manager.h"
#include "bf/core/log.h"
#include "bf/tween/tween_animation.h"
#include "flow/game_manager.h"
#include "hud/ui_controller.h"
#include "level/component_lookup.h"
#include "level/references.h"

namespace bf::game {

namespace {
void CallOnHeroController(std::string_view method) {
  References* refs = References::Find();
  GameObject* hero = refs ? refs->Player.Get() : nullptr;
  if (!hero) return;
  if (Component* controller = FindComponentByClassInChildren(*hero, "PlayerController"))
    controller->CallMethod(method);
  else
    log::Error("The hero '{}' has no PlayerController for '{}'", hero->name(), method);
}
}  // namespace

void OnClickEvents::OnStart() {
  button_ = Ref<ui::Button>(gameObject().GetComponent<ui::Button>());
}

void OnClickEvents::OnEnable() {
  if (buttonName != "BecomeFriend") return;
  if (auto* appear = gameObject().GetComponent<tween::TweenAnimation>()) appear->PlayForward();
}

void OnClickEvents::CustomClick() {
  if (buttonName == "Attack") {
    CallOnHeroController("Attack");
  } else if (buttonName == "SpecialAttack") {
    CallOnHeroController("SpecialAttack");
  } else if (buttonName == "BecomeFriend") {
    if (References* refs = References::Find())
      if (auto* hud = dynamic_cast<UIController*>(refs->Hud())) hud->OnFriendButtonPress();
  } else if (buttonName == "Store") {
    GAManager::Instance()->LogDesignEvent("GamePlay:Store");
    if (MenusDatabase* menus = GameManager::Instance()->menus()) menus->InstantiateMenu(menus->InApps);
  }
}

void OnClickEvents::OnPointerDown(const ui::PointerEvent& e) {
  if (ui::Button* b = button()) b->OnPointerDown(e);
}

void OnClickEvents::OnPointerUp(const ui::PointerEvent& e) {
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
