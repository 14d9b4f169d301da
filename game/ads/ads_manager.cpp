#include "ads/ads_manager.h"

#include "bf/base/assert.h"
#include "bf/core/log.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "flow/tags.h"
#include "progress/user_prefs.h"

namespace bf::game {

namespace {
bool TagExists(std::string_view tag) {
  return World::Current().FindWithTag(tag) != nullptr;
}
}  // namespace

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
  if (!TagExists(Tags::NoMoreAd)) {
    if (MenusDatabase* db = GameManager::Instance()->menus(); db && !db->AdNotAvaliable.empty())
      World::Current().Instantiate(db->AdNotAvaliable);
    else
      log::Error("ads: the game manager's menu database has no AdNotAvaliable template");
  }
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
    BF_ASSERT(onSurvivalModeUnlocked, "RegisterGameComponents() connects the ads to the mode menu");
    onSurvivalModeUnlocked();
  }
  if (world.FindWithTag(Tags::levelSelectionMenu)) {
    UserPrefs::currentLevel += 1;
    BF_ASSERT(onLevelUnlocked, "RegisterGameComponents() connects the ads to the level map");
    onLevelUnlocked();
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
