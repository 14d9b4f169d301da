/*
 * Fills the class registry with the ad components, tying each class and method name to its C++
 * type and member function. The strings are lookup keys for callers such as AdsManager's delayed
 * LoadRewardedVideo, so a C++ rename leaves them valid while a change to a string must be matched
 * by its users.
 */
#include "ads/register_ads.h"

#include "ads/ads_manager.h"
#include "ads/tapdaq_manager.h"
#include "ads/tapdaq_ui_manager.h"
#include "bf/core/class_registry.h"

namespace bf::game {

void RegisterAdsComponents() {
  auto& r = ClassRegistry::Get();
  // RewardUser() is left out because it takes the reward record and is called directly from the
  // video callback.
  r.Register<AdsManager>("AdsManager")
      .Method("RequestForAd", &AdsManager::RequestForAd)
      .Method("ShowAdOnLevelEnd", &AdsManager::ShowAdOnLevelEnd)
      .Method("ShowRewardedVideo", &AdsManager::ShowRewardedVideo)
      .Method("LoadRewardedVideo", &AdsManager::LoadRewardedVideo)
      .Method("ShowLevelEnd", &AdsManager::ShowLevelEnd)
      .Method("ShowLevelEndOnFail", &AdsManager::ShowLevelEndOnFail)
      .Method("ShowLevelEndOrCategoryAd", &AdsManager::ShowLevelEndOrCategoryAd)
      .Method("ShowLevelEndOrCategoryAdOnFail", &AdsManager::ShowLevelEndOrCategoryAdOnFail)
      .Method("removeAds", &AdsManager::removeAds)
      .Method("DisplayAd", &AdsManager::DisplayAd);
  // LoadAd() and ShowRewardedVideo() take arguments and are called directly from AdsManager, so
  // they have no entry here.
  r.Register<TapdaqManager>("TapdaqManager")
      .Method("LoadInterstitial", &TapdaqManager::LoadInterstitial)
      .Method("LoadVideo", &TapdaqManager::LoadVideo)
      .Method("LoadRewardedVideo", &TapdaqManager::LoadRewardedVideo)
      .Method("ShowInterstitial", &TapdaqManager::ShowInterstitial)
      .Method("ShowVideo", &TapdaqManager::ShowVideo);
  r.Register<TapdaqUIManager>("TapdaqUIManager")
      .Method("ShowOverAll", &TapdaqUIManager::ShowOverAll)
      .Method("HideOverAll", &TapdaqUIManager::HideOverAll)
      .Method("ShowCategory", &TapdaqUIManager::ShowCategory)
      .Method("ShowOverallLarge", &TapdaqUIManager::ShowOverallLarge)
      .Method("GetitNowCategory", &TapdaqUIManager::GetitNowCategory)
      .Method("CancelCategory", &TapdaqUIManager::CancelCategory)
      .Method("GetitNowOverall", &TapdaqUIManager::GetitNowOverall)
      .Method("TapdaqReady", &TapdaqUIManager::TapdaqReady);
  // No methods are listed, since this component does its work in OnEnable().
  r.Register<OverallStart>("OverallStart");
}

}  // namespace bf::game
