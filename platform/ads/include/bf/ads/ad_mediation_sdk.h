#pragma once
// Stand-in for the outside ad-mediation SDK. It keeps the promises real mediation SDKs make to
// their games:
//  - every event is delivered on the main thread, from the frame loop, in a frame after the call
//    that caused it (never inside that call);
//  - a load completes after a latency and fills by a fill rate; a shown ad is used up;
//  - a rewarded video pays (reward validated) only once it has played to its end;
//  - a closed or failed ad hands control back to the game (closed event).
// What it shows is a full-screen house ad of our own (template "ads/HouseAd") drawn over
// everything and kept across scene loads until it is closed.
// Ad types in events: "static_interstitial", "video_interstitial", "rewarded_video_interstitial".
#include "bf/ads/ad_network_config.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

enum class AdKind { StaticInterstitial = 0, VideoInterstitial = 1, RewardedVideo = 2 };
// The ad-type string events carry for a kind.
std::string_view AdTypeName(AdKind kind);

// What ad events carry.
struct AdEventRecord {
  std::string adType;
  std::string tag;
  std::string message;
};
// What a validated reward carries.
struct AdRewardRecord {
  std::string tag;
  std::string rewardName;
  int rewardAmount = 0;
  bool rewardValid = false;
};
// Why the configuration failed.
struct AdErrorRecord {
  int code = 0;
  std::string message;
};

// A list of handlers for one SDK event. Subscribe returns an id for Unsubscribe.
template <class... Args>
class AdSdkEvent {
 public:
  using Handler = std::function<void(const Args&...)>;
  int Subscribe(Handler h) {
    handlers_.push_back({++next_, std::move(h)});
    return next_;
  }
  void Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  size_t size() const { return handlers_.size(); }
  // Calls every handler subscribed now; a handler may (un)subscribe others safely.
  void Raise(const Args&... args) {
    const std::vector<Entry> now = handlers_;
    for (const Entry& e : now)
      if (std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& h) { return h.id == e.id; }))
        e.handler(args...);
  }
  void Clear() { handlers_.clear(); }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int next_ = 0;
};

class AdMediationSdk {
 public:
  // Sets how the network behaves; takes effect for the next Initialize.
  static void Configure(AdNetworkConfig config);
  static const AdNetworkConfig& config();

  // Starts the SDK: the configuration loads (or fails, without an app id and client key) after
  // configSeconds. Loads asked for before that wait for the configuration.
  static void Initialize();
  static bool configured();

  // Loads and shows by placement tag. A load of an ad already loaded reports it available again.
  // A show of a kind with nothing loaded under that tag reports an error and shows nothing.
  static void LoadInterstitial(const std::string& tag) { Load(AdKind::StaticInterstitial, tag); }
  static void ShowInterstitial(const std::string& tag) { Show(AdKind::StaticInterstitial, tag); }
  static void LoadVideo(const std::string& tag) { Load(AdKind::VideoInterstitial, tag); }
  static void ShowVideo(const std::string& tag) { Show(AdKind::VideoInterstitial, tag); }
  static void LoadRewardedVideo(const std::string& tag) { Load(AdKind::RewardedVideo, tag); }
  static void ShowRewardedVideo(const std::string& tag) { Show(AdKind::RewardedVideo, tag); }
  static void Load(AdKind kind, const std::string& tag);
  static void Show(AdKind kind, const std::string& tag);
  static bool IsReady(AdKind kind, const std::string& tag);
  // True from a show until the ad is closed.
  static bool showing();

  // The events.
  static inline AdSdkEvent<> ConfigLoaded;
  static inline AdSdkEvent<AdErrorRecord> ConfigFailed;
  static inline AdSdkEvent<AdEventRecord> AdAvailable;
  static inline AdSdkEvent<AdEventRecord> AdNotAvailable;
  static inline AdSdkEvent<AdEventRecord> AdWillDisplay;
  static inline AdSdkEvent<AdEventRecord> AdDidDisplay;
  static inline AdSdkEvent<AdEventRecord> AdClicked;
  static inline AdSdkEvent<AdEventRecord> AdClosed;
  static inline AdSdkEvent<AdEventRecord> AdError;
  static inline AdSdkEvent<AdRewardRecord> RewardValidated;

  // Delivers the events that are due (called once a frame by the SDK's own service object, which
  // any call creates in the current world).
  static void Pump();
  // Called by the house ad: its video has played to the end, the player tapped it or closed it.
  static void ViewFinished();
  static void ViewClicked();
  static void ViewClosed();

  // Forgets every ad, handler and queued event (tests, engine reset).
  static void Reset();
};

}  // namespace bf
