#pragma once
// When the game asks for ads and what a watched rewarded video grants. Survives scene loads.
// The mediation bridge behind it has no ad network yet, so no ad is ever ready: a rewarded video
// asked for opens the ad-not-available popup and requests a load.
#include "flow/singleton_base.h"

#include <functional>

namespace bf::game {

// The kinds of full-screen ad.
enum class AdTypes { Interstitial = 0, Video = 1, Rewarded = 2 };

class AdsManager : public SingeltonBase<AdsManager> {
 public:
  static inline bool isLevelComplete = false;
  static inline bool isLevelFail = false;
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
  void RewardUser();
  // What the open menu does with a granted reward; the menus sit above the ads, and the game's
  // registration connects these to them.
  static inline std::function<void()> onSurvivalModeUnlocked;  // the mode menu, survival just unlocked
  static inline std::function<void()> onLevelUnlocked;         // the level map, one more level open
  // Shows the level-complete popup kept in the resources folder, unless one is open.
  void ShowLevelEnd();
  // Shows the level-fail popup kept in the resources folder, unless one is open.
  void ShowLevelEndOnFail();
  // Switches ads off for good (saved).
  void removeAds();
  // True while the bridge holds a rewarded video ready to show; never, until an ad network exists.
  bool IsRewardedAdReady() const { return false; }
  // How many loads of each kind were requested (the bridge's request log).
  int loadRequests(AdTypes type) const { return loads_[static_cast<int>(type)]; }

  void OnStart() override;
  void Fields(FieldVisitor& v) override {
    v("ShowOverallAd", ShowOverallAd);
    v("ShowCategoryAd", ShowCategoryAd);
  }

 private:
  void LoadAd(AdTypes type);
  int loads_[3] = {0, 0, 0};
};

}  // namespace bf::game
