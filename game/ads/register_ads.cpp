#include "ads/register_ads.h"

#include "ads/ads_manager.h"
#include "bf/core/class_registry.h"

namespace bf::game {

void RegisterAdsComponents() {
  ClassRegistry::Get()
      .Register<AdsManager>("AdsManager")
      .Method("RequestForAd", &AdsManager::RequestForAd)
      .Method("ShowAdOnLevelEnd", &AdsManager::ShowAdOnLevelEnd)
      .Method("ShowRewardedVideo", &AdsManager::ShowRewardedVideo)
      .Method("LoadRewardedVideo", &AdsManager::LoadRewardedVideo)
      .Method("RewardUser", &AdsManager::RewardUser)
      .Method("ShowLevelEnd", &AdsManager::ShowLevelEnd)
      .Method("ShowLevelEndOnFail", &AdsManager::ShowLevelEndOnFail)
      .Method("removeAds", &AdsManager::removeAds);
}

}  // namespace bf::game
