/*
 * Plays the part of an ad network inside the process: requests become closures in a queue, and
 * handlers are called from there, not from inside the request. Load parks requests until the
 * configuration has succeeded or failed; then a slot per kind and tag goes from Loading to Loaded
 * or is dropped. Show uses up a Loaded slot and spawns the house ad, which reports back through
 * the View calls. A service component drives Pump once a frame. Everything shares the one State
 * behind S() without a lock, so calls belong on the main thread.
 */
#include "bf/ads/ad_mediation_sdk.h"

#include "bf/ads/house_ad_view.h"
#include "bf/base/log.h"
#include "bf/core/class_registry.h"
#include "bf/core/game_object.h"
#include "bf/core/random.h"
#include "bf/core/time.h"
#include "bf/core/world.h"

#include <map>
#include <random>

namespace bf {

namespace {

// The SDK's own object: pumps the event queue once a frame, from the frame loop.
class AdSdkService : public Component {
 public:
  void OnUpdate() override { AdMediationSdk::Pump(); }
};

// A key missing from the slots map is the third state: nothing loaded and nothing under way.
enum class SlotState { Loading, Loaded };

struct Queued {
  double due;
  long frame;  // the frame it was queued in: delivered in a later one
  uint64_t order;
  std::function<void()> deliver;
};

struct State {
  AdNetworkConfig config;
  bool initialising = false;
  bool configured = false;
  bool configFailed = false;
  std::map<std::pair<int, std::string>, SlotState> slots;
  std::vector<std::pair<AdKind, std::string>> waitingForConfig;
  std::vector<Queued> queue;
  uint64_t order = 0;
  ObjectRef service;
  ObjectRef view;
  bool showing = false;
  AdKind showingKind = AdKind::StaticInterstitial;
  std::string showingTag;
  std::mt19937 rng{1};
  bool seeded = false;
};

State& S() {
  static State s;
  return s;
}

// Keeps the SDK's service object alive in the current world (a new world, a new object).
void EnsureService() {
  // With no current world nothing is created: queued events wait in State until a later call finds
  // a world to put the service in.
  World* world = World::CurrentOrNull();
  if (!world || S().service) return;
  GameObject& o = world->CreateObject("AdMediationSdk");
  world->MarkHiddenAndNotSaved(o);
  o.AddComponent<AdSdkService>();
  S().service = ObjectRef(&o);
}

// Stamps the event with the current frame number, so even a zero delay waits for a later frame:
// posted in frame 100, it goes out in frame 101 at the earliest.
void Post(float delaySeconds, std::function<void()> deliver) {
  EnsureService();
  S().queue.push_back(
      {Time::realtimeSinceStartup() + delaySeconds, Time::frameCount(), ++S().order, std::move(deliver)});
}

AdEventRecord Record(AdKind kind, const std::string& tag, std::string message = {}) {
  return {std::string(AdTypeName(kind)), tag, std::move(message)};
}

float Roll() {
  State& s = S();
  if (!s.seeded) {
    // From the run's seed, apart from the game's own random numbers.
    s.rng.seed(static_cast<std::mt19937::result_type>(Random::Seed() ^ 0xad5eedULL));
    s.seeded = true;
  }
  return static_cast<float>(UnitDraw(s.rng));
}

void StartLoad(AdKind kind, const std::string& tag) {
  State& s = S();
  const auto key = std::make_pair(static_cast<int>(kind), tag);
  if (s.configFailed) {
    Post(0.f, [kind, tag] {
      AdMediationSdk::AdNotAvailable.Raise(Record(kind, tag, "the SDK is not configured"));
    });
    return;
  }
  if (auto it = s.slots.find(key); it != s.slots.end()) {
    // Loading: the same load is under way. Loaded: say so again.
    if (it->second == SlotState::Loaded)
      Post(0.f, [kind, tag] { AdMediationSdk::AdAvailable.Raise(Record(kind, tag)); });
    return;
  }
  s.slots[key] = SlotState::Loading;
  // Drawn and copied now rather than at delivery: draws follow the order of the requests, and a
  // Configure during the wait does not change this load.
  const float roll = Roll();
  const float errorRate = s.config.errorRate, fillRate = s.config.fillRate;
  Post(s.config.loadSeconds, [kind, tag, key, roll, errorRate, fillRate] {
    State& st = S();
    // One roll picks among three outcomes, with fillRate applied to what errors leave over. With
    // errorRate 0.1 and fillRate 0.5 the limit is 0.1 + 0.9 * 0.5 = 0.55: below 0.1 is an error,
    // from 0.55 up there is no fill, and between them the ad loads. A failed slot is erased before
    // its events are raised, so a handler may ask for the same ad again.
    if (roll < errorRate) {
      st.slots.erase(key);
      AdMediationSdk::AdError.Raise(Record(kind, tag, "network error while loading"));
      AdMediationSdk::AdNotAvailable.Raise(Record(kind, tag, "network error"));
    } else if (roll >= errorRate + (1.f - errorRate) * fillRate) {
      st.slots.erase(key);
      AdMediationSdk::AdNotAvailable.Raise(Record(kind, tag, "no fill"));
    } else {
      st.slots[key] = SlotState::Loaded;
      AdMediationSdk::AdAvailable.Raise(Record(kind, tag));
    }
  });
}

void SpawnView(AdKind kind) {
  State& s = S();
  World* world = World::CurrentOrNull();
  GameObject* root = world ? world->Instantiate(TemplateRef{"ads/HouseAd"}) : nullptr;
  HouseAdView* view = root ? root->GetComponent<HouseAdView>() : nullptr;
  if (!view) {
    if (root) world->Remove(*root);
    return;
  }
  world->MarkPersistent(*root);
  view->kind = static_cast<int>(kind);
  view->lengthSeconds = kind == AdKind::RewardedVideo       ? s.config.rewardedSeconds
                        : kind == AdKind::VideoInterstitial ? s.config.videoSeconds
                                                            : 0.f;
  // A rewarded video becomes closable only at its full length (5 s by default); the other kinds
  // follow closableAfter (2 s by default).
  view->closableAfter = kind == AdKind::RewardedVideo ? s.config.rewardedSeconds : s.config.closableAfter;
  s.view = ObjectRef(root);
}

}  // namespace

std::string_view AdTypeName(AdKind kind) {
  switch (kind) {
    case AdKind::StaticInterstitial:
      return "static_interstitial";
    case AdKind::VideoInterstitial:
      return "video_interstitial";
    case AdKind::RewardedVideo:
      return "rewarded_video_interstitial";
  }
  return "unknown";
}

// Identity and configSeconds are read in Initialize, the rates and loadSeconds when a load starts,
// the ad lengths when a view spawns. A load already queued keeps the values it copied.
void AdMediationSdk::Configure(AdNetworkConfig config) {
  S().config = std::move(config);
}
const AdNetworkConfig& AdMediationSdk::config() {
  return S().config;
}
bool AdMediationSdk::configured() {
  return S().configured;
}

void AdMediationSdk::Initialize() {
  State& s = S();
  if (s.initialising || s.configured) return;
  s.initialising = true;
  const bool identified = !s.config.appId.empty() && !s.config.clientKey.empty();
  Post(s.config.configSeconds, [identified] {
    State& st = S();
    st.initialising = false;
    if (!identified) {
      st.configFailed = true;
      log::Warning("ads: no app id or client key in the ad settings: the ad network is not configured");
      ConfigFailed.Raise(AdErrorRecord{1, "missing app id or client key"});
    } else {
      st.configured = true;
      ConfigLoaded.Raise();
    }
    // One of the flags is set by now, so loads no longer park; after a failure each waiting load
    // is answered with AdNotAvailable. Two parked requests for the same ad give one load, as the
    // second finds the Loading slot.
    const auto waiting = std::move(st.waitingForConfig);
    st.waitingForConfig.clear();
    for (const auto& [kind, tag] : waiting) StartLoad(kind, tag);
  });
}

void AdMediationSdk::Load(AdKind kind, const std::string& tag) {
  State& s = S();
  EnsureService();
  if (!s.configured && !s.configFailed) {
    s.waitingForConfig.emplace_back(kind, tag);
    return;
  }
  StartLoad(kind, tag);
}

void AdMediationSdk::Show(AdKind kind, const std::string& tag) {
  State& s = S();
  EnsureService();
  const auto key = std::make_pair(static_cast<int>(kind), tag);
  auto it = s.slots.find(key);
  if (s.showing) {
    Post(0.f, [kind, tag] { AdError.Raise(Record(kind, tag, "another ad is showing")); });
    return;
  }
  if (it == s.slots.end() || it->second != SlotState::Loaded) {
    Post(0.f, [kind, tag] { AdError.Raise(Record(kind, tag, "no ad loaded for this tag")); });
    return;
  }
  s.slots.erase(it);  // a shown ad is used up
  s.showing = true;
  s.showingKind = kind;
  s.showingTag = tag;
  SpawnView(kind);
  // The loaded ad is already used up at this point. AdClosed follows the error so that a game
  // waiting for the ad to end gets control back.
  if (!s.view) {
    s.showing = false;
    Post(0.f, [kind, tag] {
      AdError.Raise(Record(kind, tag, "the ad could not be displayed"));
      AdClosed.Raise(Record(kind, tag));
    });
    return;
  }
  Post(0.f, [kind, tag] { AdWillDisplay.Raise(Record(kind, tag)); });
  // The later due time keeps this behind AdWillDisplay even when a slow frame makes both due at
  // once.
  Post(1.f / 30.f, [kind, tag] { AdDidDisplay.Raise(Record(kind, tag)); });
}

bool AdMediationSdk::IsReady(AdKind kind, const std::string& tag) {
  auto it = S().slots.find({static_cast<int>(kind), tag});
  return it != S().slots.end() && it->second == SlotState::Loaded;
}

bool AdMediationSdk::showing() {
  return S().showing;
}

void AdMediationSdk::ViewFinished() {
  State& s = S();
  if (!s.showing || s.showingKind != AdKind::RewardedVideo) return;
  const std::string tag = s.showingTag;
  Post(0.f, [tag] { RewardValidated.Raise(AdRewardRecord{tag, "reward", 1, true}); });
}

void AdMediationSdk::ViewClicked() {
  State& s = S();
  if (!s.showing) return;
  const AdKind kind = s.showingKind;
  const std::string tag = s.showingTag;
  Post(0.f, [kind, tag] { AdClicked.Raise(Record(kind, tag)); });
}

void AdMediationSdk::ViewClosed() {
  State& s = S();
  if (!s.showing) return;
  // Cleared before the view is removed, so a ViewClosed call made during the removal returns at
  // the check above and AdClosed is posted once.
  s.showing = false;
  if (GameObject* view = s.view.Get()) view->world().Remove(*view);
  s.view.Reset();
  const AdKind kind = s.showingKind;
  const std::string tag = s.showingTag;
  Post(0.f, [kind, tag] { AdClosed.Raise(Record(kind, tag)); });
}

void AdMediationSdk::Pump() {
  State& s = S();
  // An ad whose view vanished (its world went away) counts as closed.
  if (s.showing && !s.view) ViewClosed();
  const double now = Time::realtimeSinceStartup();
  const long frame = Time::frameCount();
  // Due entries leave the queue before the first one runs, so a handler may post freely: what it
  // adds carries this frame's number and waits for a later Pump.
  std::vector<Queued> due;
  std::erase_if(s.queue, [&](Queued& q) {
    if (q.frame >= frame || q.due > now + 1e-9) return false;
    due.push_back(std::move(q));
    return true;
  });
  // Events due at the same instant go out in the order they were posted.
  std::sort(due.begin(), due.end(), [](const Queued& a, const Queued& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Queued& q : due) q.deliver();
}

void AdMediationSdk::Reset() {
  State& s = S();
  // The settings survive a reset. The seeded flag does not, so the next Roll seeds again and
  // repeats the same draws for the same run seed.
  const AdNetworkConfig config = s.config;
  s = State{};
  s.config = config;
  for (auto* e :
       {&AdAvailable, &AdNotAvailable, &AdWillDisplay, &AdDidDisplay, &AdClicked, &AdClosed, &AdError})
    e->Clear();
  ConfigLoaded.Clear();
  ConfigFailed.Clear();
  RewardValidated.Clear();
}

void RegisterAdComponents() {
  ClassRegistry::Get().Register<AdSdkService>("AdSdkService");
  ClassRegistry::Get()
      .Register<HouseAdView>("HouseAdView")
      .Method("CloseAd", &HouseAdView::CloseAd)
      .Method("AdClick", &HouseAdView::AdClick);
}

}  // namespace bf
