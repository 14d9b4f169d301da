// The ad network stand-in keeps the promises of a mediation SDK: events in their order, each
// delivered from the frame loop on the main thread in a frame after the call that caused it;
// loads fill by the fill rate; a shown ad is used up; a rewarded video pays only once played
// to its end; the house ad closes only once it may.
#include "bf/ads/ad_mediation_sdk.h"
#include "bf/ads/house_ad_view.h"
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/input/input.h"
#include "bf/ui/register.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bf {
namespace {

// One delivered event: its text, the frame it arrived in, and whether that was on the thread that
// ran SetUp.
struct Seen {
  std::string what;
  long frame;
  bool mainThread;
};

class AdSdk : public ::testing::Test {
 protected:
  // Leaves Initialize to the tests, so that one of them can still change the network settings
  // before the SDK starts.
  void SetUp() override {
    ResetEngineStatics();
    ui::RegisterUiComponents();
    RegisterAdComponents();
    AdNetworkConfig c;
    c.appId = "test-app";
    c.clientKey = "test-key";
    AdMediationSdk::Configure(c);
    AdMediationSdk::Reset();
    world = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_ASSETS));
    world->AddSystem(Phase::PreUpdate, [] { Input::BeginFrame(); });
    Input::Reset();
    Listen();
  }
  void TearDown() override {
    world.reset();
    AdMediationSdk::Reset();
  }

  // Turns each event into one line of text, so that a test checks kinds and order with a single
  // vector compare. An ad event reads as name, ad type and tag, such as "closed
  // static_interstitial iadvert"; a reward carries its tag alone.
  void Listen() {
    using S = AdMediationSdk;
    const auto main = std::this_thread::get_id();
    // The handlers below hold copies of this closure, since they run from later frames, when
    // Listen has long returned.
    auto note = [this, main](std::string what) {
      seen.push_back({std::move(what), Time::frameCount(), std::this_thread::get_id() == main});
    };
    S::ConfigLoaded.Subscribe([note] { note("config"); });
    S::ConfigFailed.Subscribe([note](const AdErrorRecord&) { note("config failed"); });
    auto on = [note](const char* name) {
      return [note, name](const AdEventRecord& e) { note(std::string(name) + " " + e.adType + " " + e.tag); };
    };
    S::AdAvailable.Subscribe(on("available"));
    S::AdNotAvailable.Subscribe(on("not available"));
    S::AdWillDisplay.Subscribe(on("will display"));
    S::AdDidDisplay.Subscribe(on("did display"));
    S::AdClicked.Subscribe(on("clicked"));
    S::AdClosed.Subscribe(on("closed"));
    S::AdError.Subscribe(on("error"));
    S::RewardValidated.Subscribe([note](const AdRewardRecord& r) { note("reward " + r.tag); });
  }

  // Runs whole frames of 1/60 s. Adding 0.5 rounds to the nearest count, so a product just under a
  // whole number does not lose a frame: 1.1 s gives 66 frames.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) world->Frame(1.f / 60);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.what);
    return out;
  }
  HouseAdView* View() const { return world->FindObjectOfType<HouseAdView>(); }

  std::unique_ptr<World> world;
  std::vector<Seen> seen;
};

TEST_F(AdSdk, RewardedVideoRunsItsEventsInOrderEachInALaterFrameOnTheMainThread) {
  world->Frame(1.f / 60);
  // The frame counts in asked and shown are the baselines for the loop at the end: the first two
  // events must come after asked, the others after shown.
  const long asked = Time::frameCount();
  AdMediationSdk::Initialize();
  AdMediationSdk::LoadRewardedVideo("radvert");  // before the configuration: waits for it
  EXPECT_TRUE(seen.empty()) << "nothing is delivered inside the call";
  Seconds(0.5f);
  EXPECT_EQ(Names(), std::vector<std::string>{"config"});
  EXPECT_FALSE(AdMediationSdk::IsReady(AdKind::RewardedVideo, "radvert"));
  // The configuration arrived within the first half second, but the load that waited for it needs
  // longer.
  Seconds(1.f);
  ASSERT_EQ(Names(), (std::vector<std::string>{"config", "available rewarded_video_interstitial radvert"}));
  EXPECT_TRUE(AdMediationSdk::IsReady(AdKind::RewardedVideo, "radvert"));

  const long shown = Time::frameCount();
  AdMediationSdk::ShowRewardedVideo("radvert");
  EXPECT_EQ(seen.size(), 2u) << "the show call delivers nothing itself";
  EXPECT_TRUE(AdMediationSdk::showing());
  EXPECT_FALSE(AdMediationSdk::IsReady(AdKind::RewardedVideo, "radvert")) << "a shown ad is used up";
  ASSERT_NE(View(), nullptr);
  Seconds(3.f);
  View()->CloseAd();  // not closable while the video plays
  Seconds(1.5f);
  EXPECT_TRUE(AdMediationSdk::showing());
  // The four are config, available, will display and did display. The video is still running 4.5 s
  // after the show and is over by 5.5 s, when CloseAd works.
  EXPECT_EQ(Names().size(), 4u) << "no reward before the end of the video";
  Seconds(1.f);
  View()->CloseAd();
  Seconds(0.1f);
  EXPECT_FALSE(AdMediationSdk::showing());
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"config", "available rewarded_video_interstitial radvert",
                                      "will display rewarded_video_interstitial radvert",
                                      "did display rewarded_video_interstitial radvert", "reward radvert",
                                      "closed rewarded_video_interstitial radvert"}));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_TRUE(seen[i].mainThread) << seen[i].what;
    EXPECT_GT(seen[i].frame, i < 2 ? asked : shown) << seen[i].what;
  }
}

TEST_F(AdSdk, AnInterstitialClosesAfterItsWaitAndASecondShowFindsNothing) {
  AdMediationSdk::Initialize();
  Seconds(0.2f);
  AdMediationSdk::LoadInterstitial("iadvert");
  // Two loads, yet the list at the end holds a single "available".
  AdMediationSdk::LoadInterstitial("iadvert");  // the same load under way: one outcome
  Seconds(1.2f);
  AdMediationSdk::ShowInterstitial("iadvert");
  Seconds(1.f);
  ASSERT_NE(View(), nullptr);
  EXPECT_FALSE(View()->closable());
  // One second into the ad, neither CloseAd nor the back key may close it. Had either worked,
  // View() would be null after the wait below.
  View()->CloseAd();
  Input::Tap("Escape");
  // The flags gather over three frames, so the test does not depend on which of them reports the
  // release.
  bool overlaySaw = false, gameSaw = false;
  for (int i = 0; i < 3; ++i) {
    world->Frame(1.f / 60);
    overlaySaw |= Input::OverlayBackReleased();
    gameSaw |= Input::BackReleased();
  }
  EXPECT_TRUE(overlaySaw);
  EXPECT_FALSE(gameSaw) << "the back key belongs to the ad while it shows";
  // The ad has now shown for 1 s, three frames and 1.1 s, about 2.15 s in all, just past its 2 s
  // wait.
  Seconds(1.1f);
  ASSERT_NE(View(), nullptr) << "closing before 2 s does nothing";
  EXPECT_TRUE(View()->closable());
  Input::Tap("Escape");  // now the back key closes it
  Seconds(0.1f);
  EXPECT_EQ(View(), nullptr);
  // The first show used up the ad and nothing was loaded since, so this adds one error and no
  // display events.
  AdMediationSdk::ShowInterstitial("iadvert");
  Seconds(0.1f);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{
                "config", "available static_interstitial iadvert", "will display static_interstitial iadvert",
                "did display static_interstitial iadvert", "closed static_interstitial iadvert",
                "error static_interstitial iadvert"}));
  EXPECT_EQ(View(), nullptr) << "nothing to show: no view";
}

// One row of network settings with the full list of events a single video load must then produce.
// When identified is false, the client key is cleared before the SDK starts.
struct LoadCase {
  const char* name;
  float fillRate;
  float errorRate;
  bool identified;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

class AdSdkLoads : public AdSdk, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdSdkLoads, EndAsTheNetworkSettingsSay) {
  const LoadCase& c = GetParam();
  // Starts from the fixture's settings, so a case changes just the rates and the key.
  AdNetworkConfig config = AdMediationSdk::config();
  config.fillRate = c.fillRate;
  config.errorRate = c.errorRate;
  if (!c.identified) config.clientKey.clear();
  AdMediationSdk::Configure(config);
  // Keeps messages below Error out of the test output while the load fails as planned; the level
  // goes back to Info once the frames have run.
  log::SetMinimumPrintedLevel(LogLevel::Error);
  AdMediationSdk::Initialize();
  AdMediationSdk::LoadVideo("vadvert");
  Seconds(1.5f);
  log::SetMinimumPrintedLevel(LogLevel::Info);
  EXPECT_EQ(Names(), c.expected);
  EXPECT_FALSE(AdMediationSdk::IsReady(AdKind::VideoInterstitial, "vadvert"));
}

// The rates are 0 or 1, so no outcome hangs on chance. With both at 1 the error wins over the
// fill, and "not available" still follows it. Without a key the configuration fails, yet the
// waiting load is answered rather than left open. The names become part of the test names, so they
// must be plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdSdkLoads,
    ::testing::Values(
        LoadCase{"NoFill", 0.f, 0.f, true, {"config", "not available video_interstitial vadvert"}},
        LoadCase{"NetworkErrors",
                 1.f,
                 1.f,
                 true,
                 {"config", "error video_interstitial vadvert", "not available video_interstitial vadvert"}},
        LoadCase{"NoAppKey", 1.f, 0.f, false, {"config failed", "not available video_interstitial vadvert"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSdk, AHandlerRemovedWhileAnEventIsDeliveredIsNotCalledAgain) {
  int calls = 0;
  // Declared before the first handler, which captures it by reference: the id is not known until
  // the second Subscribe returns.
  int second = 0;
  const int first = AdMediationSdk::ConfigLoaded.Subscribe([&] {
    ++calls;
    AdMediationSdk::ConfigLoaded.Unsubscribe(second);
  });
  // Subscribed after the handler that removes it, so it is still due when that one runs. If it
  // were called all the same, calls would be 2.
  second = AdMediationSdk::ConfigLoaded.Subscribe([&] { ++calls; });
  AdMediationSdk::Initialize();
  Seconds(0.3f);
  EXPECT_EQ(calls, 1);
  // The handler refers to locals of this test, so it must not stay subscribed once they are gone.
  AdMediationSdk::ConfigLoaded.Unsubscribe(first);
}

}  // namespace
}  // namespace bf
