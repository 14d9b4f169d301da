/*
 * Draws the campaign map from one saved number, UserPrefs::currentLevel, and turns presses into
 * scene changes or new menus. OnStart writes the coin total, resets the time scale and has
 * UpdateLevelArray decide which buttons react. OnLevelButtonPress compares the pressed index with
 * the saved level again, so the look of the buttons and the press rule must change together. The
 * back key runs through BackButton into the same "Back" path as the on-screen button.
 */
#include "menus/level_selection_menu.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/ui/button.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "flow/tags.h"
#include "menus/menu_support.h"
#include "progress/saturating_add.h"
#include "progress/user_prefs.h"

#include <algorithm>
#include <string>

namespace bf::game {

namespace {

GameObject* LevelButton(const std::vector<ObjectRef>& levels, int index) {
  if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
  return levels[static_cast<size_t>(index)].Get();
}

void SetBadge(GameObject& button, bool shown) {
  if (GameObject* badge = FindChild(button, "AdSignal"))
    if (auto* image = badge->GetComponent<ui::Image>()) image->SetEnabled(shown);
}

// The locked look is an animation on some buttons; an open level stands still.
void StopAnimation(GameObject& button) {
  // Matched by class name, so components without class info are passed over. The animator is only
  // disabled, and nothing here enables it again.
  for (const auto& c : button.components())
    if (const ClassInfo* info = c->classInfo(); info && info->name == "Animator") c->SetEnabled(false);
}

}  // namespace

void LevelSelectionMenu::Fields(FieldVisitor& v) {
  v("SRect", SRect);
  v("LevelPanel", LevelPanel);
  v("LevelsArray", LevelsArray);
  v("SelectedSprite", SelectedSprite);
  v("coins", coins);
}

void LevelSelectionMenu::OnStart() {
  if (ui::Text* text = coins.Get()) text->SetText(std::to_string(UserPrefs::totalCoins));
  Time::SetTimeScale(1.f);
  UpdateLevelArray();
  DesignEvent("LevelSelection");
  if (UserPrefs::currentLevel >= 12)
    if (ui::RectTransform* panel = LevelPanel.Get()) panel->anchoredPosition.y = -219.f;
  PlaceInFrontOfMainCamera(gameObject(), 0.5f);
}

void LevelSelectionMenu::UpdateLevelArray() {
  // The save may hold any integer: the map walks its own buttons only, so a huge or negative level
  // neither overflows nor loops through numbers that name no button.
  const int current = UserPrefs::currentLevel;
  const int lastButton = static_cast<int>(LevelsArray.size()) - 1;
  // Everything is locked first, so whatever the steps below skip stays locked. With 8 buttons, a
  // current level of 3 and levelsPerEpisode above 3, buttons 0 to 3 open, button 4 gets the badge
  // and 5 to 7 stay shut.
  for (const ObjectRef& ref : LevelsArray)
    if (GameObject* button = ref.Get()) {
      if (auto* b = button->GetComponent<ui::Button>()) b->interactable = false;
      SetBadge(*button, false);
    }
  for (int i = 0; i <= std::min(current, lastButton); ++i) {
    if (i == Constants::levelsPerEpisode) continue;  // the next episode's door stays shut
    GameObject* button = LevelButton(LevelsArray, i);
    if (!button) continue;
    if (auto* b = button->GetComponent<ui::Button>()) {
      b->interactable = true;
      b->transition = ui::Transition::ColorTint;
    }
    if (GameObject* lock = FindChild(*button, "LockedSprite")) lock->SetActive(false);
    StopAnimation(*button);
    // A current level equal to levelsPerEpisode or past the last button never gets here, and the
    // marker then keeps its place.
    if (i == current)
      if (ui::Image* marker = SelectedSprite.Get())
        if (auto* from = button->GetComponent<ui::RectTransform>())
          if (auto* to = marker->gameObject().GetComponent<ui::RectTransform>())
            to->anchoredPosition = from->anchoredPosition;
  }
  // Comparing with lastButton first means 1 is never added to the largest int. At levels 9 and 10
  // no next button is offered.
  if (current != 9 && current != 10 && current < lastButton)
    if (GameObject* next = LevelButton(LevelsArray, current + 1)) {
      if (auto* b = next->GetComponent<ui::Button>()) b->interactable = true;
      SetBadge(*next, true);
    }
}

void LevelSelectionMenu::OnLevelButtonPress(int LevelID) {
  PlayClick();
  DesignEvent("LevelSelection:LevelNumber:" + std::to_string(LevelID + 1));
  // With a saved level of 3, indices 0 to 3 start a level, 4 spawns the offer unless one is
  // already open, and higher ones only click and log.
  if (LevelID <= UserPrefs::currentLevel) {
    Constants::selectedLevel = LevelID;
    GameManager::Instance()->SelectGameplayScene(LevelID);
  }
  if (LevelID == SaturatingAdd(UserPrefs::currentLevel, 1) && !TagExists(Tags::LockedLevelScriptCoinVideo))
    if (MenusDatabase* db = Menus()) SpawnMenu(db->LockedLevelSkipCoinVideo);
}

void LevelSelectionMenu::OnButtonPress(const std::string& ID) {
  PlayClick();
  if (ID != "Back") return;
  Time::SetTimeScale(1.f);
  if (MenusDatabase* db = Menus()) SpawnMenu(db->MainMenu);
  World::Current().Remove(gameObject());
}

void LevelSelectionMenu::BackButton() {
  if (TagExists(Tags::levelSelectionMenu) &&
      !AnyTagExists({Tags::LockedLevelScriptCoinVideo, Tags::NoMoreAd}))
    OnButtonPress("Back");
}

}  // namespace bf::game
