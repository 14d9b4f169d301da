#pragma once
// When the game asks for ads and what a watched rewarded video grants. Survives scene loads.
// It never talks to the SDK itself: the mediation bridge (TapdaqManager) loads and shows.
#include "ads/tapdaq_manager.h"
#include "bf/core/session.h"
#include "flow/singleton_base.h"

#include <functional>

namespace bf::game {

class AdsManager : public SingeltonBase<AdsManager> {
 public:
  // What a rewarded video watched from the store pays, counted up on the store's balance.
  static constexpr int kStoreVideoCoins = 50;

  // Which result popup the level-end ad stands before; kept by the session.
  struct Pending {
    bool isLevelComplete = false;
    bool isLevelFail = false;
  };
  static inline bool& isLevelComplete = Session::Get<Pending>().isLevelComplete;
  static inline bool& isLevelFail = Session::Get<Pending>().isLevelFail;
  bool ShowOverallAd = true;
  bool ShowCategoryAd = true;

  // The level-end ad kind for the level being played: a video every fourth campaign level and in
  // survival, a static interstitial otherwise.
  static AdTypes LevelEndAdType();
  // Loads the level-end ad (called when a level starts).
  void RequestForAd();
  // Shows the level-end ad if it has loaded (Restart, Home and Next of the popups).
  void ShowAdOnLevelEnd();
  // Shows a rewarded video, or the ad-not-available popup when none is ready.
  void ShowRewardedVideo();
  // Asks for a rewarded video unless one is ready.
  void LoadRewardedVideo();
  // Grants the reward of a validated video by the menu that is open, and preloads the next one.
  void RewardUser(const AdRewardRecord& reward = {});
  // What the open menu does with a granted reward; the menus sit above the ads, and the game's
  // registration connects these to them.
  static inline std::function<void()> onSurvivalModeUnlocked;  // the mode menu, survival just unlocked
  static inline std::function<void()> onLevelUnlocked;         // the level map, one more level open
  static inline std::function<void()> onCoinsGranted;          // the store, coins just added
  // Shows the level-complete popup kept in the resources folder, unless one is open.
  void ShowLevelEnd();
  // Shows the level-fail popup kept in the resources folder, unless one is open.
  void ShowLevelEndOnFail();
  // Opens a cross-promotion panel: the large overall one after odd levels, the category one else.
  void ShowLevelEndOrCategoryAd();
  void ShowLevelEndOrCategoryAdOnFail();
  // Switches ads off for good (saved).
  void removeAds();
  // Reloads the progress store at the first main menu of a launch.
  void DisplayAd();

  void OnStart() override;
  void Fields(FieldVisitor& v) override {
    v("ShowOverallAd", ShowOverallAd);
    v("ShowCategoryAd", ShowCategoryAd);
  }

 private:
  bool gameLaunch = true;
  bool Ads_status = false;
};

}  // namespace bf::game
