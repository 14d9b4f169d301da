/*
 * Drives a popup from opening to dismissal, with the tag of its object deciding which role this
 * one component plays. OnStart places the canvas, fills the texts and sets up results, switches or
 * muting; after that the buttons and the back key meet in OnButtonPress. The popups work on shared
 * global state: the selected level, the game mode, the time scale and the saved music and sound
 * choices. A popup that is not the settings panel mutes the music on opening if music is on, and
 * Resume, Close and the scene-changing buttons call UnMuteBySettings to bring back what the player
 * chose.
 */
#include "menus/pop_up.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "bf/core/application.h"
#include "bf/core/catalogue.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/tween/tween_animation.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "flow/tags.h"
#include "level/gameplay_manager.h"
#include "level/level_rules.h"
#include "level/references.h"
#include "menus/menu_support.h"
#include "menus/result_summary.h"
#include "progress/user_prefs.h"

namespace bf::game {

namespace {

// The level hub of a gameplay scene; none over the main menu.
GameObject* LevelObject(ObjectRef References::*field) {
  // `field` is a pointer to member, so a single test for a missing hub covers whichever object the
  // caller asks for, such as &References::gameplayUI.
  References* refs = References::Find();
  return refs ? (refs->*field).Get() : nullptr;
}

// Does nothing when the parent is not found or has no child at `index`. The index follows child
// order, so reordering the children of UIEffectCamera changes which one a win (0) or a loss (1)
// switches on.
void SetChildActive(std::string_view parentName, size_t index) {
  GameObject* parent = World::Current().Find(parentName);
  if (!parent || parent->transform().children().size() <= index) return;
  parent->transform().children()[index]->gameObject().SetActive(true);
}

void MoveButton(GameObject& root, std::string_view path, glm::vec2 position) {
  if (GameObject* button = FindChild(root, path))
    if (auto* rect = button->GetComponent<ui::RectTransform>()) rect->anchoredPosition = position;
}

// Goes depth first, a parent before its children, which gives the order in which the stars play.
// An inactive object is skipped with everything below it. Ids are stored instead of pointers
// because the components are used seconds later, when some may be gone.
void CollectTweens(GameObject& o, std::vector<uint64_t>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (dynamic_cast<const tween::TweenAnimation*>(c.get())) out.push_back(c->id());
  for (Transform* child : o.transform().children()) CollectTweens(child->gameObject(), out);
}

}  // namespace

void PopUp::Fields(FieldVisitor& v) {
  v("isSettingPanel", isSettingPanel);
  v("Music", Music);
  v("Sound", Sound);
  v("MusicEnable", MusicEnable);
  v("MusicDisable", MusicDisable);
  v("SoundEnable", SoundEnable);
  v("SoundDisable", SoundDisable);
  v("scoreText", scoreText);
  v("coinsText", coinsText);
  v("reasonText", reasonText);
  v("statsText", statsText);
}

// Common set-up comes first and the tag-specific parts after it, so a later canvas placement
// overrides the earlier one: a result popup ends at a plane distance of 0.25, other popups at 0.5.
void PopUp::OnStart() {
  GameObject& root = gameObject();
  SoundManager* sound = SoundManager::Instance();
  GameManager* gm = GameManager::Instance();
  PlaceInFrontOfMainCamera(root, 0.5f);
  if (ui::Text* coins = coinsText.Get()) coins->SetText(std::to_string(UserPrefs::totalCoins));

  if (root.CompareTag(Tags::LevelComplete) || root.CompareTag(Tags::LevelFail))
    ShowResult(root.CompareTag(Tags::LevelComplete));
  if (root.CompareTag(Tags::LevelComplete)) {
    SetChildActive("UIEffectCamera", 0);
    PlaceInFrontOfMainCamera(root, 0.25f);
    sound->PlaySound(SoundState::LEVELCOMPLETIONSOUND);
    ShowStars();
    SetCurrentLevel();
    // Replaces the placement above with the level hub's own camera. Without a hub the reference is
    // empty and the tagged main camera is used again.
    PlaceInFrontOfCamera(root, LevelObject(&References::mainCamera), 0.25f);
    if (GameObject* hud = LevelObject(&References::gameplayUI)) hud->SetActive(false);
    if (GameObject* effect = LevelObject(&References::LevelCompleteEffect)) effect->SetActive(true);
    // After the last campaign level or a survival run there is no next level to offer, so Next is
    // hidden and the two remaining buttons move to fixed positions.
    if (Constants::selectedLevel == LevelRules::kLastCampaignLevel ||
        gm->currentGameMode == GameMode::SurvivalMode) {
      if (GameObject* next = FindChild(root, "BG/btn_Next")) next->SetActive(false);
      MoveButton(root, "BG/btn_Home", {-5.9956f, -33.f});
      MoveButton(root, "BG/btn_Retry", {0.0026703f, -176.f});
    }
    if (ui::Text* score = scoreText.Get()) {
      if (gm->currentGameMode == GameMode::CareerMode) {
        score->gameObject().SetActive(false);
      } else {
        // Survival's result is how many enemies the player beat before the goal was reached.
        const References* refs = References::Find();
        const GameplayManager* level = refs ? refs->_GameplayManager.Get() : nullptr;
        score->SetText(TranslateFormat("Enemies beaten: {}", level ? level->enemiesBeaten() : 0));
      }
    }
  } else if (root.CompareTag(Tags::LevelFail)) {
    SetChildActive("UIEffectCamera", 1);
    PlaceInFrontOfMainCamera(root, 0.25f);
    sound->PlaySound(SoundState::LEVELFAIL);
    if (GameObject* hud = LevelObject(&References::gameplayUI)) hud->SetActive(false);
  }

  // The saved choices are both drawn on the switches and applied to the sound manager, so picture
  // and sound agree whatever state the manager was in before.
  if (isSettingPanel) {
    PlaceInFrontOfMainCamera(root, 0.5f);
    ShowSwitch(Sound, UserPrefs::isSound ? SoundEnable : SoundDisable);
    if (UserPrefs::isSound)
      sound->UnMuteSound();
    else
      sound->MuteSound();
    ShowSwitch(Music, UserPrefs::isMusic ? MusicEnable : MusicDisable);
    if (UserPrefs::isMusic)
      sound->UnMuteMusic();
    else
      sound->MuteMusic();
  } else if (UserPrefs::isMusic) {
    sound->muteMusicExceptEffectSource();  // the effects source stays on: clicks still sound over a popup
  }
  // Also covers a pause popup that is flagged as a settings panel, since the branch above mutes
  // only popups without that flag.
  if (root.CompareTag(Tags::LevelExit) && UserPrefs::isMusic) sound->muteMusicExceptEffectSource();
}

void PopUp::ShowResult(bool won) {
  // The facts are gathered once, so the reason and the figures describe the same moment.
  const ResultFacts facts = GatherResult(won);
  if (ui::Text* reason = reasonText.Get()) reason->SetText(ResultReason(facts));
  if (ui::Text* stats = statsText.Get()) stats->SetText(ResultStats(facts));
}

// OnBackKey handles the tags listed here. A tag added to this list is closed by its last branch
// unless it gets one of its own.
bool PopUp::WantsBackKey() const {
  const GameObject& self = gameObject();
  return self.CompareTag(Tags::LevelExit) || self.CompareTag(Tags::Enjoying) ||
         self.CompareTag(Tags::LevelSettings) || self.CompareTag(Tags::LockedLevelScriptCoinVideo) ||
         self.CompareTag(Tags::NoMoreAd);
}

void PopUp::OnBackKey() {
  if (gameObject().CompareTag(Tags::LevelExit)) {
    OnButtonPress("Resume");
  } else if (gameObject().CompareTag(Tags::Enjoying)) {
    OnButtonPress("Close");
    // The enjoying question stands before the level-complete popup, so closing it has to bring
    // that one up, as the "EnjoyingClose" button does.
    ShowLevelCompletePopup();
  } else {
    OnButtonPress("Close");
  }
}

void PopUp::ShowSwitch(ObjectRef button, const std::string& sprite) {
  if (GameObject* o = button.Get())
    if (auto* image = o->GetComponent<ui::Image>()) image->SetSprite(sprite);
}

void PopUp::ShowStars() {
  // Ids of an earlier showing are dropped first; otherwise the same stars would be listed twice.
  starsAnimations.clear();
  CollectTweens(gameObject(), starsAnimations);
  StartRoutine(PlayStars());
}

// Starts one star per second, the first after a full second: three stars begin at about 1, 2 and 3
// seconds. Each id is looked up again after the wait, because the popup or a star may have been
// removed meanwhile; a missing one is skipped but still takes its second.
Routine PopUp::PlayStars() {
  for (size_t i = 0; i < starsAnimations.size(); ++i) {
    co_await WaitForSeconds{1.f};
    auto* tween = dynamic_cast<tween::TweenAnimation*>(World::Current().FindComponent(starsAnimations[i]));
    if (!tween) continue;
    tween->PlayForward();
    // The image is enabled only now, so a star whose image starts disabled appears together with
    // its animation.
    if (auto* image = tween->gameObject().GetComponent<ui::Image>()) image->SetEnabled(true);
  }
}

// Progress only moves forward. Finishing index 4 stores 5 when the stored level is lower;
// replaying index 2 afterwards gives 3, which is not above 5, so nothing is written.
void PopUp::SetCurrentLevel() {
  if (Constants::selectedLevel + 1 > UserPrefs::currentLevel) {
    UserPrefs::currentLevel = Constants::selectedLevel + 1;
    UserPrefs::Save();
  }
}

// Only unmutes: a channel the player has switched off is left in its present state.
void PopUp::UnMuteBySettings() {
  SoundManager* sound = SoundManager::Instance();
  if (UserPrefs::isMusic) sound->UnMuteMusic();
  if (UserPrefs::isSound) sound->UnMuteSound();
}

// The click plays before any branch changes the muting. An ID that matches no branch does nothing
// beyond that click.
void PopUp::OnButtonPress(const std::string& ID) {
  World& world = World::Current();
  GameManager* gm = GameManager::Instance();
  SoundManager* sound = SoundManager::Instance();
  PlayClick();
  if (ID == "Restart") {
    // The time scale is global, so it is set back to 1 here; otherwise the new run could start
    // slowed or stopped.
    Time::SetTimeScale(1.f);
    AdsManager::Instance()->ShowAdOnLevelEnd();
    // The run restarts in the scene it is played in: a night level stays a night level.
    const int scene = world.scenes().activeSceneIndex();
    gm->LoadLoadingScreen(scene == Constants::GamePlay2 ? Constants::GamePlay2 : Constants::GamePlay);
    UnMuteBySettings();
  } else if (ID == "Home") {
    AdsManager::Instance()->ShowAdOnLevelEnd();
    Constants::selectedLevel = 0;
    // Home ends a survival run for good: the next level from the map is a campaign level again.
    gm->currentGameMode = GameMode::CareerMode;
    Time::SetTimeScale(1.f);
    UnMuteBySettings();
    gm->LoadLoadingScreen(Constants::MainMenu);
  } else if (ID == "Next") {
    AdsManager::Instance()->ShowAdOnLevelEnd();
    // The index is raised before it is passed on, so after finishing index 4 the scene is selected
    // for index 5.
    Constants::selectedLevel += 1;
    gm->SelectGameplayScene(Constants::selectedLevel);
    UnMuteBySettings();
  } else if (ID == "Resume") {
    Time::SetTimeScale(1.f);
    if (GameObject* hud = LevelObject(&References::gameplayUI)) hud->SetActive(true);
    UnMuteBySettings();
    world.Remove(gameObject());
  } else if (ID == "Close") {
    world.Remove(gameObject());
    UnMuteBySettings();
  } else if (ID == "Music") {
    // The choice is flipped and saved first; the switch picture and the muting then both follow
    // from the new value.
    UserPrefs::isMusic = !UserPrefs::isMusic;
    UserPrefs::Save();
    ShowSwitch(Music, UserPrefs::isMusic ? MusicEnable : MusicDisable);
    if (UserPrefs::isMusic)
      sound->UnMuteMusic();
    else
      sound->MuteMusic();
  } else if (ID == "Sound") {
    UserPrefs::isSound = !UserPrefs::isSound;
    UserPrefs::Save();
    ShowSwitch(Sound, UserPrefs::isSound ? SoundEnable : SoundDisable);
    if (UserPrefs::isSound)
      sound->UnMuteSound();
    else
      sound->MuteSound();
  } else if (ID == "WatchVideo") {
    AdsManager::Instance()->ShowRewardedVideo();
    DesignEvent("LevelSelection:RewardedVideo");
    world.Remove(gameObject());
  } else if (ID == "WatchVideoSurvival") {
    // Differs from "WatchVideo" only in the event it logs. The reward itself is not granted in
    // either branch.
    AdsManager::Instance()->ShowRewardedVideo();
    DesignEvent("SurvivalMode:RewardedVideo");
    world.Remove(gameObject());
  } else if (ID == "HomeRevive") {
    world.Remove(gameObject());
  } else if (ID == "Enjoying") {
    if (MenusDatabase* db = Menus()) SpawnMenu(db->RateUs);
    world.Remove(gameObject());
  } else if (ID == "EnjoyingClose") {
    ShowLevelCompletePopup();
    world.Remove(gameObject());
  } else if (ID == "Policy") {
    Application::OpenURL(Constants::POLICY);
  }
}

// Restores the time scale unless a pause popup is open, and logs the level by its number counted
// from 1. The popup is spawned except when that number leaves 2 after division by 3: index 1 is
// level 2 and gets none, index 2 is level 3 and gets one. The event is sent in both cases.
void PopUp::ShowLevelCompletePopup() {
  if (!TagExists(Tags::LevelExit)) Time::SetTimeScale(1.f);
  const int number = Constants::selectedLevel + 1;
  DesignEvent("GamePlay:LevelComplete:" + std::to_string(number));
  if (number % 3 != 2)
    if (MenusDatabase* db = Menus()) SpawnMenu(db->LevelComplete);
}

// Asks the whole scene for each tag, whereas OnBackKey looks only at the tag of its own object.
void PopUp::BackButton() {
  if (TagExists(Tags::LevelExit)) OnButtonPress("Resume");
  if (TagExists(Tags::Enjoying)) {
    OnButtonPress("Close");
    ShowLevelCompletePopup();
  }
  if (TagExists(Tags::LevelSettings)) OnButtonPress("Close");
  if (TagExists(Tags::LockedLevelScriptCoinVideo)) OnButtonPress("Close");
  if (TagExists(Tags::NoMoreAd)) OnButtonPress("Close");
}

}  // namespace bf::game
