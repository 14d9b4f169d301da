#include "ads/ads_manager.h"

#include "ads/tapdaq_ui_manager.h"
#include "bf/core/log.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/tags.h"
#include "flow/variables.h"
#include "menus/coins_counter.h"
#include "menus/level_selection_menu.h"
#include "menus/menu_support.h"
#include "menus/menus_database.h"
#include "menus/mode_selection_manager.h"
#include "progress/user_prefs.h"

namespace bf::game {

void AdsManager::OnStart() {
  isLevelComplete = false;
  isLevelFail = false;
  (void)Ads_status;
}

AdTypes AdsManager::LevelEndAdType() {
  if (GameManager::Instance()->currentGameMode == GameMode::SurvivalMode) return AdTypes::Video;
  return (Constants::selectedLevel + 1) % 4 == 0 ? AdTypes::Video : AdTypes::Interstitial;
}

void AdsManager::RequestForAd() {
  if (UserPrefs::isIgnoreAds) return;
  TapdaqManager::Instance()->LoadAd(LevelEndAdType());
}

void AdsManager::ShowAdOnLevelEnd() {
  if (UserPrefs::isIgnoreAds) return;
  if (LevelEndAdType() == AdTypes::Interstitial)
    TapdaqManager::Instance()->ShowInterstitial();
  else
    TapdaqManager::Instance()->ShowVideo();
}

void AdsManager::ShowRewardedVideo() {
  if (UserPrefs::isIgnoreAds) return;
  TapdaqManager* bridge = TapdaqManager::Instance();
  if (bridge->IsRewardedAdReady()) {
    bridge->ShowRewardedVideo([self = Ref<AdsManager>(this)](const AdRewardRecord& reward) {
      if (AdsManager* ads = self.Get()) ads->RewardUser(reward);
    });
    return;
  }
  if (!TagExists(Tags::NoMoreAd))
    if (MenusDatabase* db = Menus()) SpawnMenu(db->AdNotAvaliable);
  LoadRewardedVideo();
}

void AdsManager::LoadRewardedVideo() {
  if (UserPrefs::isIgnoreAds || TapdaqManager::Instance()->IsRewardedAdReady()) return;
  log::Info("Load Rewarded Video");
  TapdaqManager::Instance()->LoadAd(AdTypes::Rewarded);
}

void AdsManager::RewardUser(const AdRewardRecord&) {
  if (UserPrefs::isIgnoreAds) return;
  World& world = World::Current();
  if (TagExists(Tags::ModeSelectionMenu)) {
    UserPrefs::IsSurvivalModeUnlocked = true;
    UserPrefs::Save();
    if (auto* modes = world.FindObjectOfType<ModeSelectionManager>()) modes->OnSurvivalModeClick();
  }
  if (GameObject* map = world.FindWithTag(Tags::levelSelectionMenu)) {
    UserPrefs::currentLevel += 1;
    // Saved at once: an unlock the player has paid for with a video must survive a quit.
    UserPrefs::Save();
    if (auto* menu = map->GetComponent<LevelSelectionMenu>()) menu->UpdateLevelArray();
  }
  if (TagExists(Tags::InApps) && Variables::_rewardedAdType == Variables::RewardedType::coins) {
    UserPrefs::totalCoins += kStoreVideoCoins;
    UserPrefs::Save();
    if (CoinsCounter* counter = CoinsCounter::Instance.Get()) counter->SetCoinsWithEffect();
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

void AdsManager::ShowLevelEndOrCategoryAd() {
  TapdaqUIManager* panel = World::Current().FindObjectOfType<TapdaqUIManager>();
  if (!panel) return;
  if (Constants::selectedLevel % 2 == 1)
    panel->ShowOverallLarge();
  else
    panel->ShowCategory();
}

void AdsManager::ShowLevelEndOrCategoryAdOnFail() { ShowLevelEndOrCategoryAd(); }

void AdsManager::removeAds() {
  if (UserPrefs::isIgnoreAds) return;
  UserPrefs::isIgnoreAds = true;
  UserPrefs::Save();
}

void AdsManager::DisplayAd() {
  if (UserPrefs::isAmazonBuild) {
    if (gameLaunch) {
      gameLaunch = false;
      UserPrefs::Load();
    }
    return;
  }
  if (GameManager::Instance()->GetCurrentGameState() == GameState::MAINMENU && gameLaunch) UserPrefs::Load();
}

}  // namespace bf::game
