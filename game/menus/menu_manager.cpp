/*
 * Runs the main menu and also serves the pause button and back key of a gameplay menu bar.
 * OnCreate sets the game state and brings up the services that outlive the menu, then OnStart
 * applies the saved sound settings. Buttons arrive as string IDs at one of two dispatchers, which
 * spawn menus, open links or pause the game. BackButton picks between quitting and pausing by
 * looking up tagged objects in the world, so the tags and the Canvas or CanvasGroup states of
 * those objects act as shared state.
 */
#include "menus/menu_manager.h"

#include "ads/tapdaq_ui_manager.h"
#include "audio/sound_manager.h"
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_group.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "flow/tags.h"
#include "menus/frame_rate_counter.h"
#include "menus/menu_navigator.h"
#include "menus/menu_support.h"
#include "progress/user_prefs.h"

namespace bf::game {

namespace {

// Sets the group alpha of the first child of the joystick, which hides the on-screen stick.
void HideJoystick() {
  // Only the alpha changes, so the joystick object stays active and can still be found by its tag.
  // A joystick without children, or whose first child has no CanvasGroup, is left alone.
  GameObject* joystick = World::Current().FindWithTag(Tags::Joystick);
  if (!joystick || joystick->transform().children().empty()) return;
  if (auto* group = joystick->transform().children().front()->gameObject().GetComponent<ui::CanvasGroup>())
    group->alpha = 0.f;
}

}  // namespace

void MenuManager::OnCreate() {
  GameManager* gm = GameManager::Instance();
  gm->SetGameState(GameState::MAINMENU);
  // The state is read back, so the event goes out only if the game manager really took the change.
  if (gm->GetCurrentGameState() == GameState::MAINMENU) DesignEvent("MainMenu:GameStart");
  PlaceInFrontOfMainCamera(gameObject(), 0.5f);
  // At creation, not at start: a press in the menu's first frame (a script's) removes the menu
  // before it starts, and these services must exist all the same.
  MenuNavigator::Instance();     // keyboards and pads can drive every menu from here on
  FrameRateCounter::Instance();  // shown while the settings say so
}

void MenuManager::OnStart() {
  SoundManager* sound = SoundManager::Instance();
  // Both branches are needed: the loading screen mutes sound and music that are switched on, and
  // this brings them back once the menu starts.
  if (UserPrefs::isSound)
    sound->UnMuteSound();
  else
    sound->MuteSound();
  if (UserPrefs::isMusic)
    sound->UnMuteMusic();
  else
    sound->MuteMusic();
}

// A window that answers the back key itself needs its tag in this list, or the main menu would
// claim the key as well while that window is open.
bool MenuManager::WantsBackKey() const {
  return !AnyTagExists({Tags::LevelExit, Tags::Enjoying, Tags::LevelSettings,
                        Tags::LockedLevelScriptCoinVideo, Tags::NoMoreAd, Tags::levelSelectionMenu,
                        Tags::RateUs, Tags::CrossPromotionAd, Tags::CrossPromotionAdOverall, "StoryBoard"});
}

void MenuManager::OnInMenuButtonPress(const std::string& ID) {
  PlayClick();
  if (ID == "Settings") {
    // The tag test keeps a second press from stacking another settings window, but the event is
    // logged either way.
    if (!TagExists(Tags::LevelSettings))
      if (MenusDatabase* db = Menus()) SpawnMenu(db->Setting);
    DesignEvent("MainMenu:Settings");
  } else if (ID == "Facebook") {
    Application::OpenURL(Constants::FACEBOOK_LINK);
    DesignEvent("MainMenu:facebook");
  } else if (ID == "Twitter") {
    Application::OpenURL(Constants::TWITTER_LINK);
    DesignEvent("MainMenu:Twitter");
  } else if (ID == "MoreGames") {
    Application::OpenURL(Constants::MoreGames_LINK);
    // With no page of more games to open, the button shows our own cross-promotion instead.
    if (Constants::MoreGames_LINK.empty())
      if (auto* panel = World::Current().FindObjectOfType<TapdaqUIManager>()) panel->ShowOverallLarge();
    DesignEvent("MainMenu:MoreGames");
  } else if (ID == "RateUs") {
    if (!TagExists(Tags::RateUs))
      if (MenusDatabase* db = Menus()) SpawnMenu(db->RateUs);
    DesignEvent("MainMenu:RateUs");
  } else if (ID == "Story") {
    if (MenusDatabase* db = Menus()) SpawnMenu(db->StoryBoard);
  }
}

void MenuManager::OnButtonPress(const std::string& ID) {
  PlayClick();
  if (ID == "PlayMainMenu") {
    log::Info("LoadingNext");
  } else if (ID == "PlayPlayerMenu") {
    LoadLevelSelection();
    // With its canvas off, the old menu no longer counts as a layer for MenuNavigator, which
    // considers enabled canvases only.
    if (auto* canvas = gameObject().GetComponent<ui::Canvas>()) canvas->SetEnabled(false);
    DesignEvent("MainMenu:Play");
  } else if (ID == "Pause") {
    Time::SetTimeScale(0.f);
    // One press does one of two things: it removes an open LevelExit window, or spawns the pause
    // menu when there is none. The time scale is 0 in both cases.
    if (GameObject* pause = World::Current().FindWithTag(Tags::LevelExit))
      World::Current().Remove(*pause);
    else if (MenusDatabase* db = Menus())
      SpawnMenu(db->PauseMenu);
    DesignEvent("GamePlay:Pause");
    HideJoystick();
  } else if (ID == "RateUs") {
    // Opens the store link directly, whereas the same ID in OnInMenuButtonPress spawns the rating
    // popup.
    Application::OpenURL(Constants::ANDROID_RATEUS_LINK);
  }
}

void MenuManager::BackButton() {
  World& world = World::Current();
  if (TagExists(Tags::MainMenu) && !AnyTagExists({Tags::LevelSettings, Tags::ModeSelectionMenu})) {
    GameObject* panel = world.FindWithTag(Tags::PlayerSelectionMenu);
    if (!panel) return;  // nothing to test the quit against: a scene-authoring slip, do nothing
    // An enabled Canvas on the player-selection panel blocks the quit; a disabled or absent one
    // allows it.
    auto* layer = panel->GetComponent<ui::Canvas>();
    if (!layer || !layer->enabled()) Application::Quit(0);
  }
  GameObject* bar = world.FindWithTag(Tags::MenuBar);
  auto* barGroup = bar ? bar->GetComponent<ui::CanvasGroup>() : nullptr;
  // An alpha of exactly 1 is the sign that the bar is showing. It drops to 0 below, so a repeated
  // back key does not pause again until something restores the bar.
  if (!barGroup || barGroup->alpha != 1.f) return;
  OnButtonPress("Pause");
  barGroup->alpha = 0.f;
  barGroup->interactable = true;
  HideJoystick();
  if (GameObject* controls = world.Find("ControllerUi"))
    if (auto* group = controls->GetComponent<ui::CanvasGroup>()) {
      group->alpha = 0.f;
      group->interactable = false;
    }
}

void MenuManager::LoadLevelSelection() {
  if (MenusDatabase* db = Menus()) SpawnMenu(db->LevelSelection);
  World::Current().Remove(gameObject());
}

// The main menu is found by tag, so the object removed need not be the one this component sits on.
void MenuManager::ModeSelectionMenu() {
  World& world = World::Current();
  if (GameObject* menu = world.FindWithTag(Tags::MainMenu)) world.Remove(*menu);
  if (MenusDatabase* db = Menus()) SpawnMenu(db->ModeSelectionMenu);
}

void MenuManager::PlayerSelectionMenu() {
  if (GameObject* panel = PlayerSelectionMenuGameObject.Get())
    if (auto* layer = panel->GetComponent<ui::Canvas>()) layer->SetEnabled(true);
}

}  // namespace bf::game
