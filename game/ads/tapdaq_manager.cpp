/*
 * Stands between the game's ad requests and the mediation SDK, keeping one loaded flag for each of
 * three ad kinds. A load request goes to the SDK only while the flag is false, and the flag turns
 * true when the SDK's available event arrives. A show request passes the ad on if the flag is set,
 * then clears it. Events arrive through the subscriptions held between OnEnable and OnDisable, and
 * kKinds maps their type string to a flag and analytics events.
 */
#include "ads/tapdaq_manager.h"

#include "analytics/tapdaq_ga_helper.h"
#include "bf/base/log.h"

namespace bf::game {

namespace {

// One row per kind: the SDK's ad-type string, the flag and the events of each step.
struct Kind {
  std::string_view adType;
  // A pointer to member, so one event handler can set the right flag with this->*(k->flag) instead
  // of switching over the kinds.
  bool TapdaqManager::*flag;
  TapdaqGAEvents available, notAvailable, willDisplay, didDisplay;
};

// The strings must match what the SDK sends in adType character for character; an event whose type
// has no row here changes no flag.
constexpr Kind kKinds[] = {
    {"static_interstitial", &TapdaqManager::IsInterstitialAdLoaded, TapdaqGAEvents::InterstitialAdLoaded,
     TapdaqGAEvents::InterstitialAdNoInventory, TapdaqGAEvents::InterstitialAdWillDisplay,
     TapdaqGAEvents::InterstitialAdDisplayed},
    {"video_interstitial", &TapdaqManager::IsVideoAdLoaded, TapdaqGAEvents::VideoAdLoaded,
     TapdaqGAEvents::VideoAdNoInventory, TapdaqGAEvents::VideoAdWillDisplay,
     TapdaqGAEvents::VideoAdDisplayed},
    {"rewarded_video_interstitial", &TapdaqManager::IsRewardedAdLoaded, TapdaqGAEvents::RewardedAdLoaded,
     TapdaqGAEvents::RewardedAdNoInventory, TapdaqGAEvents::RewardedAdWillDisplay,
     TapdaqGAEvents::RewardedAdDisplayed},
};

// The kind of an SDK ad type, compared exactly; nullptr for any other (a banner, say).
const Kind* KindOf(const std::string& adType) {
  // Whole strings are compared because one type contains another: "rewarded_video_interstitial"
  // ends in "video_interstitial", and a substring test could pick the wrong row. The returned
  // pointer is into the constant table, so it stays valid.
  for (const Kind& k : kKinds)
    if (adType == k.adType) return &k;
  return nullptr;
}

const char* TrueFalse(bool b) {
  return b ? "True" : "False";
}

}  // namespace

void TapdaqManager::InitTapdaq(AdAvailableDelegate _Delegate, TapdaqReadyDelegate _Ready) {
  // A second call replaces both delegates. The ready one may be empty, since ConfigLoaded tests it
  // before calling.
  NotifyAdAvailable = std::move(_Delegate);
  NotifyTapdaqReady = std::move(_Ready);
}

void TapdaqManager::OnStart() {
  log::Info("GT >> Initialize Tapdaq");
  AdMediationSdk::Initialize();
}

void TapdaqManager::OnEnable() {
  using S = AdMediationSdk;
  // OnDisable unsubscribes by position, so the order here must match the indices there, and a new
  // event needs a line in both places as well as a new count in its size check. The lambdas
  // capture this, so they must be unsubscribed before the object goes away.
  subscriptions_ = {
      S::ConfigLoaded.Subscribe([this] { ConfigLoaded(); }),
      S::ConfigFailed.Subscribe([this](const AdErrorRecord& e) { OnTapdaqConfigFailToLoad(e); }),
      S::AdAvailable.Subscribe([this](const AdEventRecord& e) { OnAdAvailable(e); }),
      S::AdNotAvailable.Subscribe([this](const AdEventRecord& e) { OnAdNotAvailable(e); }),
      S::AdWillDisplay.Subscribe([this](const AdEventRecord& e) { OnAdWillDisplay(e); }),
      S::AdError.Subscribe([this](const AdEventRecord& e) { OnAdError(e); }),
      S::RewardValidated.Subscribe([this](const AdRewardRecord& r) { OnRewardVideoValidated(r); }),
      S::AdDidDisplay.Subscribe([this](const AdEventRecord& e) { OnAdDidDisplay(e); }),
      S::AdClicked.Subscribe([this](const AdEventRecord& e) { OnAdClicked(e); }),
      S::AdClosed.Subscribe([this](const AdEventRecord& e) { OnAdClosed(e); }),
  };
}

void TapdaqManager::OnDisable() {
  using S = AdMediationSdk;
  // Any other size means there is no full set to drop, as before the first OnEnable or after an
  // earlier OnDisable.
  if (subscriptions_.size() != 10) return;
  S::ConfigLoaded.Unsubscribe(subscriptions_[0]);
  S::ConfigFailed.Unsubscribe(subscriptions_[1]);
  S::AdAvailable.Unsubscribe(subscriptions_[2]);
  S::AdNotAvailable.Unsubscribe(subscriptions_[3]);
  S::AdWillDisplay.Unsubscribe(subscriptions_[4]);
  S::AdError.Unsubscribe(subscriptions_[5]);
  S::RewardValidated.Unsubscribe(subscriptions_[6]);
  S::AdDidDisplay.Unsubscribe(subscriptions_[7]);
  S::AdClicked.Unsubscribe(subscriptions_[8]);
  S::AdClosed.Unsubscribe(subscriptions_[9]);
  // Leaves the size at 0, so a repeated OnDisable returns early instead of unsubscribing the same
  // handles twice.
  subscriptions_.clear();
}

void TapdaqManager::LoadAd(AdTypes AdType) {
  switch (AdType) {
    case AdTypes::Video:
      LoadVideo();
      break;
    case AdTypes::Interstitial:
      LoadInterstitial();
      break;
    case AdTypes::Rewarded:
      LoadRewardedVideo();
      break;
    // Kinds without a loader are ignored without a log line.
    default:
      break;
  }
}

void TapdaqManager::LoadInterstitial() {
  log::Info("GT >> LoadInterstitial");
  // The flag means an ad has loaded and has not been shown yet; a request still under way does not
  // set it.
  if (IsInterstitialAdLoaded) {
    log::Info("Interstitial Ad is Ready. Call Show");
    return;
  }
  TapdaqGAHelper::Log(TapdaqGAEvents::LoadInterstitialAd);
  AdMediationSdk::LoadInterstitial(interstitialTag);
}

void TapdaqManager::LoadVideo() {
  log::Info("GT >> LoadVideo");
  if (IsVideoAdLoaded) {
    log::Info("Video Ad is Ready. Call Show");
    return;
  }
  // Logged after the early return, so this event counts requests that go to the SDK, not calls to
  // LoadVideo.
  TapdaqGAHelper::Log(TapdaqGAEvents::LoadVideoAd);
  AdMediationSdk::LoadVideo(videoTag);
}

void TapdaqManager::LoadRewardedVideo() {
  log::Info("GT >> LoadRewardedVideo");
  if (IsRewardedAdLoaded) {
    log::Info("Rewarded Ad is Ready. Call Show");
    return;
  }
  TapdaqGAHelper::Log(TapdaqGAEvents::LoadRewardedAd);
  AdMediationSdk::LoadRewardedVideo(rewardeVideoTag);
}

void TapdaqManager::ShowInterstitial() {
  log::Info("GT >> ShowInterstitial: {}", TrueFalse(IsInterstitialAdLoaded));
  // Logged before the flag is tested, so it counts attempts to show, including those with nothing
  // loaded.
  TapdaqGAHelper::Log(TapdaqGAEvents::ShowInterstitialAd);
  if (IsInterstitialAdLoaded) AdMediationSdk::ShowInterstitial(interstitialTag);
  // Cleared at once rather than on the SDK's display event, so a second call cannot show the same
  // ad again and the next load request gets through.
  IsInterstitialAdLoaded = false;
}

void TapdaqManager::ShowVideo() {
  log::Info("GT >> ShowVideo: {}", TrueFalse(IsVideoAdLoaded));
  TapdaqGAHelper::Log(TapdaqGAEvents::ShowVideoAd);
  if (IsVideoAdLoaded) AdMediationSdk::ShowVideo(videoTag);
  IsVideoAdLoaded = false;
}

void TapdaqManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
  log::Info("GT >> ShowRewardedVideo: {}", TrueFalse(IsRewardedAdLoaded));
  // Stored before the SDK is asked to show, so the delegate is in place however soon the validated
  // event comes. It replaces the previous one even when no video is ready.
  NotifyReward = std::move(_delegate);
  TapdaqGAHelper::Log(TapdaqGAEvents::ShowRewardedAd);
  if (IsRewardedAdLoaded)
    AdMediationSdk::ShowRewardedVideo(rewardeVideoTag);
  else
    log::Info("GT >> Rewarded Video With Tag:{} Not Ready", rewardeVideoTag);
  IsRewardedAdLoaded = false;
}

bool TapdaqManager::IsRewardedAdReady() {
  log::Info("GT >> isRewardedAdready : {}", TrueFalse(IsRewardedAdLoaded));
  return IsRewardedAdLoaded;
}

void TapdaqManager::ConfigLoaded() {
  log::Info("GT >> Tapdaq Initialized");
  TapdaqGAHelper::Log(TapdaqGAEvents::Initialized);
  if (NotifyTapdaqReady) NotifyTapdaqReady();
}

void TapdaqManager::OnTapdaqConfigFailToLoad(const AdErrorRecord&) {
  log::Info("GT >> Tapdaq Initialized Failed");
}

void TapdaqManager::OnAdAvailable(const AdEventRecord& e) {
  log::Info("GT >> On Ad Available: AdType={}, Tag:{}", e.adType, e.tag);
  if (const Kind* k = KindOf(e.adType)) {
    TapdaqGAHelper::Log(k->available);
    // The only place a flag becomes true, so IsRewardedAdReady depends on this event having
    // arrived.
    this->*(k->flag) = true;
  }
}

void TapdaqManager::OnAdNotAvailable(const AdEventRecord& e) {
  log::Info("GT >> On Ad Not Available: {}[{}]", e.tag, e.adType);
  if (const Kind* k = KindOf(e.adType)) {
    TapdaqGAHelper::Log(k->notAvailable);
    // With the flag false, the next load request reaches the SDK instead of stopping at the early
    // return.
    this->*(k->flag) = false;
  }
}

void TapdaqManager::OnAdWillDisplay(const AdEventRecord& e) {
  log::Info("GT >> On Ad Will Display");
  // Only logs the event; the flag is left for OnAdDidDisplay.
  if (const Kind* k = KindOf(e.adType)) TapdaqGAHelper::Log(k->willDisplay);
}

void TapdaqManager::OnAdError(const AdEventRecord& e) {
  log::Error("GT >> On Ad Error: {}", e.message);
}

void TapdaqManager::OnRewardVideoValidated(const AdRewardRecord& reward) {
  log::Info("GT >> OnRewardVideoValidated");
  // The delegate stays stored after the call, until the next ShowRewardedVideo replaces it or
  // ResetStatics clears it.
  if (NotifyReward) NotifyReward(reward);
}

void TapdaqManager::OnAdDidDisplay(const AdEventRecord& e) {
  log::Info("GT >> On Ad Did Display : {}", e.adType);
  if (const Kind* k = KindOf(e.adType)) {
    TapdaqGAHelper::Log(k->didDisplay);
    this->*(k->flag) = false;
  }
}

void TapdaqManager::OnAdClicked(const AdEventRecord&) {
  log::Info("GT >> On Ad Clicked");
}

// The closed event writes the clicked line too: the log reads the same for both.
void TapdaqManager::OnAdClosed(const AdEventRecord&) {
  log::Info("GT >> On Ad Clicked");
}

// The delegates are shared statics that outlive any one manager, so whatever they capture would
// otherwise carry over past a reset. The loaded flags belong to the object and are not touched
// here.
void TapdaqManager::ResetStatics() {
  NotifyTapdaqReady = nullptr;
  NotifyAdAvailable = nullptr;
  NotifyReward = nullptr;
}

}  // namespace bf::game
