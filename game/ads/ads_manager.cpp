#include "ads/ads_manager.h"

#include "bf/core/log.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/tags.h"
#include "menus/level_selection_menu.h"
#include "menus/menu_support.h"
#include "menus/menus_database.h"
#include "menus/mode_selection_manager.h"
#include "progress/user_prefs.h"

namespace bf::game {

void AdsManager::OnStart() {
  isLevelComplete = false;
  isLevelFail = false;
}

AdTypes AdsManager::LevelEndAdType() {
  if (GameManager::Instance()->currentGameMode == GameMode::SurvivalMode) return AdTypes::Video;
  return (Constants::selectedLevel + 1) % 4 == 0 ? AdTypes::Video : AdTypes::Interstitial;
}

void AdsManager::LoadAd(AdTypes type) {
  ++loads_[static_cast<int>(type)];
  log::Info("GT >> load requested: {}", type == AdTypes::Interstitial ? "static"
                                        : type == AdTypes::Video      ? "video"
                                                                      : "rewarded");
}

void AdsManager::RequestForAd() {
  if (UserPrefs::isIgnoreAds) return;
  LoadAd(LevelEndAdType());
}

void AdsManager::ShowAdOnLevelEnd() {
  if (UserPrefs::isIgnoreAds) return;
  // Nothing is ever loaded without an ad network, so there is nothing to show and nothing to retry.
  log::Info("GT >> level-end {} not ready", LevelEndAdType() == AdTypes::Video ? "video" : "interstitial");
}

void AdsManager::ShowRewardedVideo() {
  if (UserPrefs::isIgnoreAds) return;
  // A ready video would be shown here and pay through RewardUser once validated.
  if (IsRewardedAdReady()) return;
  if (!TagExists(Tags::NoMoreAd))
    if (MenusDatabase* db = Menus()) SpawnMenu(db->AdNotAvaliable);
  LoadRewardedVideo();
}

void AdsManager::LoadRewardedVideo() {
  if (UserPrefs::isIgnoreAds || IsRewardedAdReady()) return;
  log::Info("Load Rewarded Video");
  LoadAd(AdTypes::Rewarded);
}

void AdsManager::RewardUser() {
  if (UserPrefs::isIgnoreAds) return;
  World& world = World::Current();
  if (TagExists(Tags::ModeSelectionMenu)) {
    UserPrefs::IsSurvivalModeUnlocked = true;
    UserPrefs::Save();
    if (auto* modes = world.FindObjectOfType<ModeSelectionManager>()) modes->OnSurvivalModeClick();
  }
  if (GameObject* map = world.FindWithTag(Tags::levelSelectionMenu)) {
    UserPrefs::currentLevel += 1;
    if (auto* menu = map->GetComponent<LevelSelectionMenu>()) menu->UpdateLevelArray();
  }
  Invoke("LoadRewardedVideo", 2.f);
}

void AdsManager::ShowLevelEnd() {
  isLevelComplete = false;
  if (!TagExists(Tags::LevelComplete)) World::Current().Instantiate(TemplateRef{"uGUIMenus/LevelComplete"});
}

void AdsManager::ShowLevelEndOnFail() {
  isLevelFail = false;
  if (!TagExists(Tags::LevelFail)) World::Current().Instantiate(TemplateRef{"uGUIMenus/LevelFail"});
}

void AdsManager::removeAds() {
  if (UserPrefs::isIgnoreAds) return;
  UserPrefs::isIgnoreAds = true;
  UserPrefs::Save();
}

}  // namespace bf::game
