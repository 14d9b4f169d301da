#include "menus/register_menus.h"

#include "menus/keyboard_menu.h"

#include "bf/core/class_registry.h"
#include "menus/level_selection_menu.h"
#include "menus/locked_level_hint.h"
#include "menus/loading_controller.h"
#include "menus/main_menu_listener.h"
#include "menus/main_menu_script.h"
#include "menus/menu_animation_controller.h"
#include "menus/menu_manager.h"
#include "menus/menu_navigator.h"
#include "menus/mode_selection_manager.h"
#include "menus/pop_up.h"
#include "menus/reference_script.h"
#include "menus/santa_main_menu.h"
#include "menus/stars_manager.h"

namespace bf::game {

void RegisterMenusComponents() {
  auto& r = ClassRegistry::Get();
  r.Register<MenuManager>("MenuManager")
      .Method("OnButtonPress", &MenuManager::OnButtonPress)
      .Method("OnInMenuButtonPress", &MenuManager::OnInMenuButtonPress)
      .Method("BackButton", &MenuManager::BackButton)
      .Method("OverallCrosspromotionButton", &MenuManager::OverallCrosspromotionButton)
      .Method("ModeSelectionMenu", &MenuManager::ModeSelectionMenu);
  r.Register<ModeSelectionManager>("ModeSelectionManager")
      .Method("OnCampaignModeClick", &ModeSelectionManager::OnCampaignModeClick)
      .Method("OnSurvivalModeClick", &ModeSelectionManager::OnSurvivalModeClick)
      .Method("OnButtonPress", &ModeSelectionManager::OnButtonPress)
      .Method("BackButton", &ModeSelectionManager::BackButton);
  r.Register<LockedLevelHint>("LockedLevelHint");
  r.Register<LevelSelectionMenu>("LevelSelectionMenu")
      .Method("UpdateLevelArray", &LevelSelectionMenu::UpdateLevelArray)
      .Method("OnLevelButtonPress", &LevelSelectionMenu::OnLevelButtonPress)
      .Method("OnButtonPress", &LevelSelectionMenu::OnButtonPress)
      .Method("BackButton", &LevelSelectionMenu::BackButton);
  r.Register<PopUp>("PopUp")
      .Method("OnButtonPress", &PopUp::OnButtonPress)
      .Method("BackButton", &PopUp::BackButton);
  r.Register<LoadingController>("LoadingController");
  r.Register<MenuNavigator>("MenuNavigator");
  r.Register<KeyboardMenu>("KeyboardMenu");
  r.Register<MainMenuListener>("MainMenuListener");
  r.Register<ReferenceScript>("ReferenceScript").Method("DestroyMainMenu", &ReferenceScript::DestroyMainMenu);
  r.Register<MenuAnimationController>("MenuAnimationController")
      .Method("hitsound", &MenuAnimationController::hitsound)
      .Method("AttackHitEvent", &MenuAnimationController::AttackHitEvent)
      .Method("AttackStartEvent", &MenuAnimationController::AttackStartEvent)
      .Method("HideWeapon", &MenuAnimationController::HideWeapon);
  r.Register<SantaMainMenu>("SantaMainMenu")
      .Method("ActivateCharacterEffect", &SantaMainMenu::ActivateCharacterEffect)
      .Method("ActivateCharacterEffect2", &SantaMainMenu::ActivateCharacterEffect2);
  r.Register<MainMenuScript>("MainMenuScript");
  r.Register<StarsManager>("StarsManager")
      .Method("ShowStars", &StarsManager::ShowStars)
      .Method("AssignStars", &StarsManager::AssignStars);
}

}  // namespace bf::game
