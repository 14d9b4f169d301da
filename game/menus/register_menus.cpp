/*
 * Ties names to the menu component classes in the ClassRegistry, so that they and their methods
 * can be reached by string. Each Register() starts an entry, Method() adds a callable function to
 * it, and Accepts() attaches the IDs that a string-taking method understands, read from the
 * constant beside that method's declaration. The strings are separate from the C++ identifiers: a
 * method can be renamed in code, but changing its string breaks whatever still uses the old one.
 */
#include "menus/register_menus.h"

#include "menus/keyboard_menu.h"

#include "bf/core/class_registry.h"
#include "menus/coins_counter.h"
#include "menus/level_selection_menu.h"
#include "menus/loading_controller.h"
#include "menus/locked_level_hint.h"
#include "menus/main_menu_listener.h"
#include "menus/main_menu_script.h"
#include "menus/menu_animation_controller.h"
#include "menus/menu_manager.h"
#include "menus/menu_navigator.h"
#include "menus/mode_selection_manager.h"
#include "menus/pop_up.h"
#include "menus/rate_us_menu.h"
#include "menus/reference_script.h"
#include "menus/santa_main_menu.h"
#include "menus/stars_manager.h"
#include "menus/store.h"

namespace bf::game {

void RegisterMenusComponents() {
  auto& r = ClassRegistry::Get();
  // Each of the two button methods has its own ID list. The name given to Accepts() repeats the
  // one in Method(), so the two must change together.
  r.Register<MenuManager>("MenuManager")
      .Method("OnButtonPress", &MenuManager::OnButtonPress)
      .Accepts("OnButtonPress", MenuManager::kButtonIds)
      .Method("OnInMenuButtonPress", &MenuManager::OnInMenuButtonPress)
      .Accepts("OnInMenuButtonPress", MenuManager::kInMenuButtonIds)
      .Method("BackButton", &MenuManager::BackButton)
      .Method("OverallCrosspromotionButton", &MenuManager::OverallCrosspromotionButton)
      .Method("ModeSelectionMenu", &MenuManager::ModeSelectionMenu);
  // The mode buttons have methods of their own and need no ID; only OnButtonPress() takes one, and
  // its list holds just "Back".
  r.Register<ModeSelectionManager>("ModeSelectionManager")
      .Method("OnCampaignModeClick", &ModeSelectionManager::OnCampaignModeClick)
      .Method("OnSurvivalModeClick", &ModeSelectionManager::OnSurvivalModeClick)
      .Method("OnButtonPress", &ModeSelectionManager::OnButtonPress)
      .Accepts("OnButtonPress", ModeSelectionManager::kButtonIds)
      .Method("BackButton", &ModeSelectionManager::BackButton);
  // An entry without methods makes the class known by name but offers no function to call by
  // string.
  r.Register<LockedLevelHint>("LockedLevelHint");
  r.Register<LevelSelectionMenu>("LevelSelectionMenu")
      .Method("UpdateLevelArray", &LevelSelectionMenu::UpdateLevelArray)
      .Method("OnLevelButtonPress", &LevelSelectionMenu::OnLevelButtonPress)
      .Method("OnButtonPress", &LevelSelectionMenu::OnButtonPress)
      .Accepts("OnButtonPress", LevelSelectionMenu::kButtonIds)
      .Method("BackButton", &LevelSelectionMenu::BackButton);
  // The ID list mirrors the branches of PopUp::OnButtonPress(), so a new branch there needs its ID
  // in kButtonIds as well.
  r.Register<PopUp>("PopUp")
      .Method("OnButtonPress", &PopUp::OnButtonPress)
      .Accepts("OnButtonPress", PopUp::kButtonIds)
      .Method("BackButton", &PopUp::BackButton);
  r.Register<LoadingController>("LoadingController");
  // Works from its Awake and per-frame overrides, so it has no method to bind.
  r.Register<MenuNavigator>("MenuNavigator");
  r.Register<KeyboardMenu>("KeyboardMenu");
  r.Register<MainMenuListener>("MainMenuListener");
  // GetSprite() is not bound and can be called only from C++.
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
  r.Register<Store>("Store")
      .Method("OnBuyButtonClick", &Store::OnBuyButtonClick)
      .Method("CloseButton", &Store::CloseButton)
      .Method("WatchVideo", &Store::WatchVideo)
      .Method("ShowEffect", &Store::ShowEffect);
  r.Register<CoinsCounter>("CoinsCounter")
      .Method("SetCoinsWithoutEffect", &CoinsCounter::SetCoinsWithoutEffect)
      .Method("SetCoinsWithEffect", &CoinsCounter::SetCoinsWithEffect);
  // "GotoRateUsPage" has to stay here even if no button uses it, because StarsClick() passes that
  // string to Invoke().
  r.Register<RateUsMenu>("RateUsMenu")
      .Method("StarsClick", &RateUsMenu::StarsClick)
      .Method("GotoRateUsPage", &RateUsMenu::GotoRateUsPage)
      .Method("Later", &RateUsMenu::Later);
}

}  // namespace bf::game
