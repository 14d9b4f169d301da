/*
 * Turns a press on the mode selection screen into a game mode and the next screen. Campaign and
 * Back spawn the following menu and then remove this one. An unlocked survival run goes through
 * the game manager's scene selection instead, while a locked one leaves the mode unchanged and
 * spawns the unlock offer with this menu still in place.
 */
#include "menus/mode_selection_manager.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "flow/tags.h"
#include "level/level_rules.h"
#include "menus/menu_support.h"
#include "progress/user_prefs.h"

namespace bf::game {

void ModeSelectionManager::OnStart() {
  // The lock is hidden here but not shown, so the template has to carry it active for the locked
  // state.
  if (UserPrefs::IsSurvivalModeUnlocked)
    if (GameObject* lock = SurvivalModeLocked.Get()) lock->SetActive(false);
  PlaceInFrontOfMainCamera(gameObject(), 0.5f);
}

void ModeSelectionManager::BackButton() {
  if (TagExists(Tags::ModeSelectionMenu) && !AnyTagExists({Tags::LockedLevelScriptCoinVideo, Tags::NoMoreAd}))
    OnButtonPress("Back");
}

void ModeSelectionManager::OnCampaignModeClick() {
  DesignEvent("ModeSelection:CareerMode");
  PlayClick();
  GameManager::Instance()->currentGameMode = GameMode::CareerMode;
  if (MenusDatabase* db = Menus()) SpawnMenu(db->LevelSelection);
  World::Current().Remove(gameObject());
}

void ModeSelectionManager::OnSurvivalModeClick() {
  DesignEvent("ModeSelection:SurvivalMode");
  PlayClick();
  if (!UserPrefs::IsSurvivalModeUnlocked) {
    if (MenusDatabase* db = Menus()) SpawnMenu(db->UnlockSurvivalModeMenu);
    return;
  }
  GameManager* gm = GameManager::Instance();
  // Mode and level index are global and are set before the scene is selected; the result popup
  // reads both later to tell a survival run from a campaign level.
  gm->currentGameMode = GameMode::SurvivalMode;
  Constants::selectedLevel = LevelRules::kSurvivalLevel;
  gm->SelectGameplayScene(-1);
}

void ModeSelectionManager::OnButtonPress(const std::string& ID) {
  PlayClick();
  if (ID != "Back") return;
  if (MenusDatabase* db = Menus()) SpawnMenu(db->MainMenu);
  World::Current().Remove(gameObject());
}

}  // namespace bf::game
