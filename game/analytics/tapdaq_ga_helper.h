#pragma once
// Turns a step of the ad-mediation flow into its design event.
#include <string>

namespace bf::game {

enum class TapdaqGAEvents {
  CPCategoryShow_D = 0,
  CPOverallShow_D,
  Initializing,
  Initialized,
  LoadInterstitialAd,
  LoadVideoAd,
  LoadRewardedAd,
  InterstitialAdLoaded,
  VideoAdLoaded,
  RewardedAdLoaded,
  ShowInterstitialAd,
  ShowVideoAd,
  ShowRewardedAd,
  InterstitialAdWillDisplay,
  VideoAdWillDisplay,
  RewardedAdWillDisplay,
  InterstitialAdDisplayed,
  VideoAdDisplayed,
  RewardedAdDisplayed,
  InterstitialAdNoInventory,
  VideoAdNoInventory,
  RewardedAdNoInventory,
  LoadCPOverall,
  LoadCPCategory,
  CPOverallLoaded,
  CPCategoryLoaded,
  CPCategoryNoInventory,
  CPOverallNoInventory,
  CPCategoryShow,
  CPOverallShow,
  CPCategoryClick,
  CPCategoryClose,
  CPOverallClick,
  CPOverallClose,
  AdClicked,
  AdClosed,
  AdError
};

class TapdaqGAHelper {
 public:
  // Sends the event's design event; AdClicked, AdClosed, AdError and unknown values send nothing.
  static void Log(TapdaqGAEvents EventArg);
  // The design event name of a value, or empty when it has none.
  static std::string EventName(TapdaqGAEvents e);

 private:
  static void LogGAEvent(const std::string& EventType);
  static void doLog(const std::string& LogText);
};

}  // namespace bf::game
