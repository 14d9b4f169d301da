#pragma once
// The only code that talks to the ad-mediation SDK: initialises it, listens to its events, loads
// and shows the three kinds of full-screen ad under their placement tags, keeps one ready flag per
// kind and hands a validated reward to the listener the ad policy gave it. Every step is logged
// ("GT >> ...") and sent as its mediation analytics event. Survives scene loads.
#include "bf/ads/ad_mediation_sdk.h"
#include "bf/core/session.h"
#include "flow/singleton_base.h"

#include <functional>
#include <string>
#include <vector>

namespace bf::game {

enum class AdTypes { CPOverAll = 0, CPCategory = 1, Video = 2, Interstitial = 3, Rewarded = 4 };
enum class AdSizes { Small = 0, Medium = 1, Large = 2 };

using TapdaqReadyDelegate = std::function<void()>;
using AdAvailableDelegate = std::function<void(AdTypes, AdSizes)>;
using RewardUserDelegate = std::function<void(const AdRewardRecord&)>;

class TapdaqManager : public SingeltonBase<TapdaqManager> {
 public:
  static inline const std::string interstitialTag = "iadvert";
  static inline const std::string videoTag = "vadvert";
  static inline const std::string rewardeVideoTag = "radvert";
  static inline const std::string CrossPromotionTagOverall = "overall";
  static inline const std::string CrossPromotionTagCategory = "category";
  // The bridge's listeners and cross-promotion pictures, kept by the session.
  struct Statics {
    std::string OverallSpriteSmall, CategorySpriteSmall, OverallSpriteLarge, CategorySpriteLarge;
    TapdaqReadyDelegate NotifyTapdaqReady;
    AdAvailableDelegate NotifyAdAvailable;
    RewardUserDelegate NotifyReward;
  };
  static Statics& S() { return Session::Get<Statics>(); }
  static inline std::string& OverallSpriteSmall = S().OverallSpriteSmall;
  static inline std::string& CategorySpriteSmall = S().CategorySpriteSmall;
  static inline std::string& OverallSpriteLarge = S().OverallSpriteLarge;
  static inline std::string& CategorySpriteLarge = S().CategorySpriteLarge;
  static inline TapdaqReadyDelegate& NotifyTapdaqReady = S().NotifyTapdaqReady;
  static inline AdAvailableDelegate& NotifyAdAvailable = S().NotifyAdAvailable;
  static inline RewardUserDelegate& NotifyReward = S().NotifyReward;
  AdSizes CPLoadingSize = AdSizes::Small;
  bool IsInterstitialAdLoaded = false;
  bool IsVideoAdLoaded = false;
  bool IsRewardedAdLoaded = false;
  std::string DefaultCPImageLarge;
  std::string DefaultCPURL;

  void InitTapdaq(AdAvailableDelegate _Delegate, TapdaqReadyDelegate _Ready);
  void LoadAd(AdTypes AdType);
  void LoadInterstitial();
  void LoadVideo();
  void LoadRewardedVideo();
  void ShowInterstitial();
  void ShowVideo();
  void ShowRewardedVideo(RewardUserDelegate _delegate);
  bool IsRewardedAdReady();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  // The SDK's events.
  void ConfigLoaded();
  void OnTapdaqConfigFailToLoad(const AdErrorRecord& error);
  void OnAdAvailable(const AdEventRecord& e);
  void OnAdNotAvailable(const AdEventRecord& e);
  void OnAdWillDisplay(const AdEventRecord& e);
  void OnAdError(const AdEventRecord& e);
  void OnRewardVideoValidated(const AdRewardRecord& reward);
  void OnAdDidDisplay(const AdEventRecord& e);
  void OnAdClicked(const AdEventRecord& e);
  void OnAdClosed(const AdEventRecord& e);

 private:
  std::vector<int> subscriptions_;
};

}  // namespace bf::game
