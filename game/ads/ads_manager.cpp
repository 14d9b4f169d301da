/*
 * Chooses the kind of ad to load or show and pays out a watched rewarded video, passing the
 * loading and showing to the mediation bridge. Loading and showing at level end both ask
 * LevelEndAdType, so they agree as long as the game mode and selected level stay the same in
 * between. A reward comes back from the bridge to RewardUser, which finds the open menu by its
 * tag, updates UserPrefs and then calls that menu's callback. UserPrefs::isIgnoreAds stops loads,
 * shows and rewards alike.
 */
#include "ads/ads_manager.h"

#include "ads/tapdaq_ui_manager.h"
#include "bf/base/assert.h"
#include "bf/base/log.h"
#include "bf/core/world.h"
#include "flow/campaign.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "flow/tags.h"
#include "flow/variables.h"
#include "progress/saturating_add.h"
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
  (void)Ads_status;
}

AdTypes AdsManager::LevelEndAdType() {
  if (GameManager::Instance()->currentGameMode == GameMode::SurvivalMode) return AdTypes::Video;
  // Each level's file names its kind; a level index without a file keeps the old rhythm, a video
  // after every fourth level.
  if (const LevelDefinition* level = Campaign::Current().Level(Constants::selectedLevel))
    return level->levelEndAd == LevelEndAd::Video ? AdTypes::Video : AdTypes::Interstitial;
  // selectedLevel counts from 0, hence the + 1: index 3 gives 4 % 4 == 0, a video, while index 4
  // gives 5 % 4 == 1, an interstitial.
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
    // The bridge keeps this callback after the call returns, so it holds a Ref and tests Get()
    // instead of capturing a bare this; a null result drops the reward.
    bridge->ShowRewardedVideo([self = Ref<AdsManager>(this)](const AdRewardRecord& reward) {
      if (AdsManager* ads = self.Get()) ads->RewardUser(reward);
    });
    return;
  }
  if (!TagExists(Tags::NoMoreAd)) {
    if (MenusDatabase* db = GameManager::Instance()->menus(); db && !db->AdNotAvaliable.empty())
      World::Current().Instantiate(db->AdNotAvaliable);
    else
      log::Error("ads: the game manager's menu database has no AdNotAvaliable template");
  }
  // Reached only when no video was ready, so that a later press may find one loaded.
  LoadRewardedVideo();
}

void AdsManager::LoadRewardedVideo() {
  if (UserPrefs::isIgnoreAds || TapdaqManager::Instance()->IsRewardedAdReady()) return;
  log::Info("Load Rewarded Video");
  TapdaqManager::Instance()->LoadAd(AdTypes::Rewarded);
}

// The menu checks are separate ifs, not a chain, so each tag present pays its own reward. Prefs
// are changed and saved before the callback runs, so a menu that redraws itself there reads the
// new values.
void AdsManager::RewardUser(const AdRewardRecord&) {
  if (UserPrefs::isIgnoreAds) return;
  World& world = World::Current();
  if (TagExists(Tags::ModeSelectionMenu)) {
    UserPrefs::IsSurvivalModeUnlocked = true;
    UserPrefs::Save();
    BF_ASSERT(onSurvivalModeUnlocked, "RegisterGameComponents() connects the ads to the mode menu");
    onSurvivalModeUnlocked();
  }
  if (world.FindWithTag(Tags::levelSelectionMenu)) {
    UserPrefs::currentLevel = SaturatingAdd(UserPrefs::currentLevel, 1);
    // Saved at once: an unlock the player has paid for with a video must survive a quit.
    UserPrefs::Save();
    BF_ASSERT(onLevelUnlocked, "RegisterGameComponents() connects the ads to the level map");
    onLevelUnlocked();
  }
  if (TagExists(Tags::InApps) && Variables::_rewardedAdType == Variables::RewardedType::coins) {
    UserPrefs::totalCoins = SaturatingAdd(UserPrefs::totalCoins, kStoreVideoCoins);
    UserPrefs::Save();
    if (onCoinsGranted) onCoinsGranted();
  }
  // Runs whichever menu was open, even if none matched. The method is looked up by this string, so
  // renaming LoadRewardedVideo means changing it here too.
  Invoke("LoadRewardedVideo", 2.f);
}

void AdsManager::ShowLevelEnd() {
  // The pending flag is cleared even when the popup is already open and nothing is spawned.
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
  // The index counts from 0: index 1, the second level, gets the large panel and index 0 the
  // category one.
  if (Constants::selectedLevel % 2 == 1)
    panel->ShowOverallLarge();
  else
    panel->ShowCategory();
}

void AdsManager::ShowLevelEndOrCategoryAdOnFail() {
  ShowLevelEndOrCategoryAd();
}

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
