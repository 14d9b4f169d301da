/*
 * Forwards game events to AnalyticsSdk, with each send testing UserPrefs::isAmazonBuild at the
 * moment of the call, so nothing is queued for later. GameAnalyticsInit starts the SDK when its
 * object is created and does so without looking at that flag. The methods hold no state between
 * calls.
 */
#include "analytics/ga_manager.h"

#include "bf/analytics/analytics_sdk.h"
#include "progress/user_prefs.h"

namespace bf::game {

void GAManager::LogDesignEvent(const std::string& eventName) {
  if (UserPrefs::isAmazonBuild) return;
  AnalyticsSdk::NewDesignEvent(eventName);
}

void GAManager::LogProgressionEvent(ProgressionStatus status, const std::string& world,
                                    const std::string& point, const std::string& phase, int prize) {
  if (UserPrefs::isAmazonBuild) return;
  // The status crosses over by number, not by name, so both enumerations must keep equal values:
  // Fail goes out as 3.
  AnalyticsSdk::NewProgressionEvent(static_cast<AnalyticsSdk::ProgressionStatus>(status), world, point, phase,
                                    prize);
}

void GAManager::LogResourceEvent(bool isSink, const std::string& currencyType, float amount,
                                 const std::string& eventName, const std::string& itemId) {
  if (UserPrefs::isAmazonBuild) return;
  AnalyticsSdk::NewResourceEvent(
      isSink ? AnalyticsSdk::ResourceFlow::Sink : AnalyticsSdk::ResourceFlow::Source, currencyType, amount,
      eventName, itemId);
}

void GAManager::LogBusinessEvent(int amount, const std::string& itemType, const std::string& itemId,
                                 const std::string& receipt, const std::string& signature) {
  if (UserPrefs::isAmazonBuild) return;
  // Currency and cart type are fixed here, so callers must give the amount in US dollar terms.
  AnalyticsSdk::NewBusinessEventGooglePlay("USD", amount, itemType, itemId, cartType, receipt, signature);
}

void GAManager::LogErrorEvent(const std::string&) {}

void GameAnalyticsInit::OnCreate() {
  AnalyticsSdk::Initialize();
}

}  // namespace bf::game
