// The ad policy, the mediation bridge, the store's counter, rate-us and the cross-promotion panel
// in the real main-menu scene, over the ad network stand-in.
#include "ads/ads_manager.h"
#include "ads/tapdaq_manager.h"
#include "ads/tapdaq_ui_manager.h"
#include "bf/ads/ad_mediation_sdk.h"
#include "bf/audio/audio_source.h"
#include "bf/core/application.h"
#include "bf/core/class_registry.h"
#include "bf/core/game_object.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/ui/text.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "flow/variables.h"
#include "menu_fixture.h"
#include "menus/coins_counter.h"
#include "menus/menu_support.h"
#include "menus/pop_up.h"
#include "menus/rate_us_menu.h"
#include "progress/user_prefs.h"

#include <algorithm>
#include <limits>

namespace bf::game {
namespace {

class Ads : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    AdNetworkConfig c;
    c.appId = "test-app";
    c.clientKey = "test-key";
    AdMediationSdk::Configure(c);
  }
  // Frames are 1/60 s. The added half rounds to the nearest frame: 2.1 s is 126 frames, even if
  // the float product lands just under it.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  long Count(const std::string& event) const {
    const auto e = Events();
    return std::count(e.begin(), e.end(), event);
  }
  // The ad events alone, in order, so tests can compare the whole ad sequence without other events
  // in between. The rfind from position 0 is a starts-with test.
  std::vector<std::string> AdEvents() const {
    std::vector<std::string> out;
    for (const auto& e : Events())
      if (e.rfind("Tapdaq:", 0) == 0) out.push_back(e);
    return out;
  }
};

struct KindCase {
  GameMode mode;
  int level;
  AdTypes kind;
};

// LevelEndAdType takes no arguments and goes by the current mode and selected level, so both are
// set before each call. In the campaign the video falls on indices 3 and 7, the fourth and eighth
// levels. In survival the mode decides: index 2 gives an interstitial in the campaign and a video
// there.
TEST_F(Ads, TheLevelEndKindIsAVideoEveryFourthCampaignLevelAndInSurvival) {
  StartAtMainMenu();
  const KindCase cases[] = {
      {GameMode::CareerMode, 0, AdTypes::Interstitial}, {GameMode::CareerMode, 1, AdTypes::Interstitial},
      {GameMode::CareerMode, 2, AdTypes::Interstitial}, {GameMode::CareerMode, 3, AdTypes::Video},
      {GameMode::CareerMode, 4, AdTypes::Interstitial}, {GameMode::CareerMode, 7, AdTypes::Video},
      {GameMode::CareerMode, 9, AdTypes::Interstitial}, {GameMode::SurvivalMode, 24, AdTypes::Video},
      {GameMode::SurvivalMode, 2, AdTypes::Video}};
  for (const KindCase& c : cases) {
    GameManager::Instance()->currentGameMode = c.mode;
    Constants::selectedLevel = c.level;
    EXPECT_EQ(AdsManager::LevelEndAdType(), c.kind) << "level index " << c.level;
  }
}

TEST_F(Ads, TheLevelEndAdLoadedAtStartIsShownOnLeavingAndOnlyThen) {
  StartAtMainMenu();
  Constants::selectedLevel = 3;  // level 4: a video
  AdsManager::Instance()->RequestForAd();
  AdsManager::Instance()->ShowAdOnLevelEnd();  // left before it loaded: nothing to show, no retry
  Seconds(2.f);
  EXPECT_FALSE(Open("HouseAd"));
  EXPECT_TRUE(TapdaqManager::Instance()->IsVideoAdLoaded)
      << "it came too late, and waits for the next level end";
  AdsManager::Instance()->RequestForAd();  // the next level start: already loaded, not asked again
  AdsManager::Instance()->ShowAdOnLevelEnd();
  Seconds(0.2f);
  EXPECT_TRUE(Open("HouseAd"));
  // The first show call is recorded before the network is even initialised and leads to nothing.
  // The second request leaves no event because the video is already loaded, and the second show
  // call is followed by the display.
  EXPECT_EQ(AdEvents(),
            (std::vector<std::string>{"Tapdaq:vAd:Request", "Tapdaq:vAd:ShowCall", "Tapdaq:Initialized",
                                      "Tapdaq:vAd:Loaded", "Tapdaq:vAd:ShowCall", "Tapdaq:vAd:WillDisplay",
                                      "Tapdaq:vAd:Displayed"}));
}

TEST_F(Ads, AnAdOverAPopupTakesTheFocusAwayAndItsRingIsNotDrawn) {
  StartAtMainMenu();
  Press("PlayPlayerMenu");
  Press("OnLevelButtonPress:0");
  ASSERT_TRUE(RunUntilScene(2));
  Frames(30);
  Press("Play");
  Seconds(2.f);  // the level-end ad has loaded
  MenusDatabase* menus = GameManager::Instance()->menus();
  ASSERT_TRUE(menus->InstantiateMenu(menus->LevelFail));
  Frames(2);
  Key("Down");
  ASSERT_NE(Focused(), "<none>") << "the result popup has the keyboard's focus";
  // This pointer is used again after the main menu has loaded, so the ring has to outlive the game
  // scene.
  GameObject* ring = world->Find("FocusRing");
  ASSERT_TRUE(ring && ring->activeInHierarchy());
  Press("Home");  // the level-end ad shows over the popup, which stays until the main menu loads
  bool adShown = false;
  // Waits up to 120 frames, 2 s, but stops at the first frame with the ad, so that the checks
  // catch the popup before the main menu replaces it.
  for (int i = 0; i < 120 && !adShown; ++i) {
    Frames(1);
    adShown = Open("HouseAd");
  }
  ASSERT_TRUE(adShown);
  EXPECT_TRUE(Open("LevelFail")) << "the popup is still there, under the ad";
  EXPECT_EQ(Focused(), "<none>");
  EXPECT_FALSE(ring->activeInHierarchy()) << "a covered screen draws no focus ring";
  // The main menu loads under the ad, which is not closable yet: still no ring over the ad.
  for (int i = 0; i < 110 && world->scenes().activeSceneIndex() != 1; ++i) Frames(1);
  ASSERT_EQ(world->scenes().activeSceneIndex(), 1);
  Frames(2);
  ASSERT_TRUE(Open("HouseAd"));
  EXPECT_EQ(Focused(), "<none>");
  EXPECT_FALSE(ring->activeInHierarchy()) << "the main menu under the ad draws no focus ring";
  Seconds(2.5f);
  Press("CloseAd");
  EXPECT_FALSE(Open("HouseAd"));
}

struct RewardCase {
  const char* name;
  const char* open;  // the button that opens the menu, or "" / "store"
};

class Rewards : public Ads, public ::testing::WithParamInterface<RewardCase> {};

// One reward, four situations: the menu open at the time decides what is granted. The mode menu
// unlocks survival, the level map raises the level by one, the store adds coins, and with no menu
// none of these happens. Each case also checks that the other effects stay away.
TEST_P(Rewards, GrantByTheMenuThatIsOpenAndPreloadTheNextVideo) {
  const std::string open = GetParam().open;
  StartAtMainMenu();
  if (open == "store")
    SpawnMenu(Menus()->InApps);
  else if (!open.empty())
    Press(open);
  Frames(2);
  const int level = UserPrefs::currentLevel, coins = UserPrefs::totalCoins;
  AdsManager::Instance()->RewardUser({"radvert", "reward", 1, true});
  const std::string save = SaveText();
  const bool modes = open == "Modes", map = open == "PlayPlayerMenu", store = open == "store";
  EXPECT_EQ(UserPrefs::IsSurvivalModeUnlocked, modes);
  EXPECT_EQ(save.find("IsSurvivalModeUnlocked : True") != std::string::npos, modes) << "saved at once";
  EXPECT_EQ(modes, GameManager::Instance()->operation != nullptr) << "the survival run starts at once";
  EXPECT_EQ(UserPrefs::currentLevel, level + (map ? 1 : 0));
  // The closing colon in the searched text ends the number, so looking for level 2 does not match
  // a saved 21.
  EXPECT_EQ(save.find("currentLevel : " + std::to_string(level + 1) + " :") != std::string::npos, map)
      << "the unlock is on disk at once";
  EXPECT_EQ(UserPrefs::totalCoins, coins + (store ? AdsManager::kStoreVideoCoins : 0));
  EXPECT_TRUE(AdsManager::Instance()->IsInvoking("LoadRewardedVideo"));
  Seconds(2.1f);
  EXPECT_EQ(Count("Tapdaq:rAd:Request"), 1) << "the next video is asked for 2 s later";
}

INSTANTIATE_TEST_SUITE_P(OpenMenu, Rewards,
                         ::testing::Values(RewardCase{"ModeSelection", "Modes"},
                                           RewardCase{"LevelMap", "PlayPlayerMenu"},
                                           RewardCase{"Store", "store"}, RewardCase{"NoMenu", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ads, ARewardAtTheCountersLimitsKeepsThemThere) {
  constexpr int kMost = std::numeric_limits<int>::max();
  StartAtMainMenu();
  // One more level here would overflow the int, which is undefined in C++, so the count has to
  // stay.
  UserPrefs::currentLevel = kMost;
  Press("PlayPlayerMenu");
  Frames(2);
  AdsManager::Instance()->RewardUser({"radvert", "reward", 1, true});
  EXPECT_EQ(UserPrefs::currentLevel, kMost);
  // The map is closed first, since the reward goes by the open menu and has to reach the store
  // next.
  Back();
  Frames(2);
  // One below the top: the store's coins are cut to what still fits instead of wrapping to a
  // negative balance.
  UserPrefs::totalCoins = kMost - 1;
  SpawnMenu(Menus()->InApps);
  Frames(2);
  AdsManager::Instance()->RewardUser({"radvert", "reward", 1, true});
  EXPECT_EQ(UserPrefs::totalCoins, kMost);
}

TEST_F(Ads, RemovedAdsSwitchEveryStepOff) {
  StartAtMainMenu();
  UserPrefs::isIgnoreAds = true;
  // With this menu open a reward would unlock survival mode, so the check below shows that it was
  // refused.
  Press("Modes");
  AdsManager* ads = AdsManager::Instance();
  ads->RequestForAd();
  ads->ShowAdOnLevelEnd();
  ads->ShowRewardedVideo();
  ads->ShowRewardedVideo();
  ads->LoadRewardedVideo();
  ads->RewardUser({});
  Seconds(3.f);
  EXPECT_FALSE(Open("NoMoreAds"));
  EXPECT_FALSE(Open("HouseAd"));
  EXPECT_FALSE(UserPrefs::IsSurvivalModeUnlocked);
  EXPECT_FALSE(ads->IsInvoking("LoadRewardedVideo"));
  EXPECT_EQ(AdEvents(), std::vector<std::string>{});
  ads->removeAds();  // already off: nothing is written
  // The flag was set only in memory above. As removeAds returns without saving, the save text must
  // not show it.
  EXPECT_EQ(SaveText().find("isIgnoreAds : True"), std::string::npos);
}

TEST_F(Ads, TheBridgeAsksTheNetworkUntilAnAdIsThereAndIgnoresOtherAdTypes) {
  StartAtMainMenu();
  TapdaqManager* bridge = TapdaqManager::Instance();
  bridge->LoadAd(AdTypes::Video);
  bridge->LoadAd(AdTypes::Video);  // before it is available: both reach the network
  bridge->LoadAd(AdTypes::CPOverAll);
  Seconds(1.5f);
  ASSERT_TRUE(bridge->IsVideoAdLoaded);
  bridge->LoadAd(AdTypes::Video);  // loaded: only a log line
  // Neither of these two callbacks may touch the loaded flags: the video stays loaded and the
  // interstitial stays not loaded.
  bridge->OnAdAvailable({"banner", "vadvert", ""});
  bridge->OnAdNotAvailable({"Video_Interstitial", "vadvert", ""});
  EXPECT_TRUE(bridge->IsVideoAdLoaded);
  EXPECT_FALSE(bridge->IsInterstitialAdLoaded);
  bridge->ShowInterstitial();  // nothing loaded: counted, nothing shown
  Seconds(0.2f);
  EXPECT_FALSE(Open("HouseAd"));
  EXPECT_EQ(AdEvents(),
            (std::vector<std::string>{"Tapdaq:vAd:Request", "Tapdaq:vAd:Request", "Tapdaq:Initialized",
                                      "Tapdaq:vAd:Loaded", "Tapdaq:iAd:ShowCall"}));
}

TEST_F(Ads, ARewardRelayedTwiceCallsTheSameListenerTwice) {
  StartAtMainMenu();
  int paid = 0;
  TapdaqManager* bridge = TapdaqManager::Instance();
  bridge->OnRewardVideoValidated({});  // no listener armed yet: only the log line
  // Arms the listener. It stays armed after being called, so the two validations that follow pay
  // twice for one show call.
  bridge->ShowRewardedVideo([&](const AdRewardRecord&) { ++paid; });
  bridge->OnRewardVideoValidated({});
  bridge->OnRewardVideoValidated({});
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(Count("Tapdaq:rAd:ShowCall"), 1);
}

// An audio source as far as the counter can tell: it plays and stops by name.
class FakeSource : public Component {
 public:
  int plays = 0, stops = 0;
  void Play() { ++plays; }
  void Stop() { ++stops; }
};

// Moves the display from shown to balance; counts says whether it goes coin by coin with sound, or
// is set at once in silence.
struct CountCase {
  int shown, balance;
  int afterOneFrame;
  bool counts;
};

TEST_F(Ads, TheCounterStepsOneCoinAFrameUnlessTheRiseIsTooBig) {
  ClassRegistry::Get()
      .Register<FakeSource>("FakeSource")
      .Method("Play", &FakeSource::Play)
      .Method("Stop", &FakeSource::Stop);
  StartAtMainMenu();
  // A rise of 500 is counted and one of 501 jumps. The limit is on rises only: a fall of 650 is
  // still counted down. No difference means no counting and no sound.
  const CountCase cases[] = {
      {100, 600, 101, true}, {100, 601, 601, false}, {700, 50, 699, true}, {80, 80, 80, false}};
  for (const CountCase& c : cases) {
    GameObject& o = world->CreateObject("Coins");
    auto* text = o.AddComponent<ui::Text>();
    auto* source = o.AddComponent<FakeSource>();
    auto* counter = o.AddComponent<CoinsCounter>();
    counter->coinsText = text;
    text->SetText(std::to_string(c.shown));
    UserPrefs::totalCoins = c.balance;
    counter->SetCoinsWithEffect();
    Frames(1);
    EXPECT_EQ(text->text, std::to_string(c.afterOneFrame)) << c.shown << " -> " << c.balance;
    EXPECT_EQ(source->plays, c.counts ? 1 : 0);
    Frames(std::abs(c.balance - c.shown) + 2);
    EXPECT_EQ(text->text, std::to_string(c.balance));
    EXPECT_FALSE(counter->startCounter);
    EXPECT_EQ(source->stops, c.counts ? 1 : 0) << "the sound stops on arrival";
    world->Remove(o);
    Frames(1);
  }
  // Disabled halfway: the sound stops and the number stays; enabled again: the balance at once.
  GameObject& o = world->CreateObject("Coins");
  auto* text = o.AddComponent<ui::Text>();
  auto* source = o.AddComponent<FakeSource>();
  auto* counter = o.AddComponent<CoinsCounter>();
  counter->coinsText = text;
  text->SetText("0");
  UserPrefs::totalCoins = 100;
  counter->SetCoinsWithEffect();
  Time::SetTimeScale(0.f);  // counting goes on while the game is paused
  Frames(10);
  Time::SetTimeScale(1.f);
  o.SetActive(false);
  EXPECT_EQ(text->text, "10");
  EXPECT_EQ(source->stops, 1);
  o.SetActive(true);
  EXPECT_EQ(text->text, "100");
}

// The store as its template makes it: a video's coins are counted up on the balance with the coin
// sound looping on the counter's own source, which stops when the number arrives.
TEST_F(Ads, TheStoresCounterCountsAVideosCoinsToItsLoopingSound) {
  StartAtMainMenu();
  UserPrefs::totalCoins = 20;
  SpawnMenu(Menus()->InApps);
  Frames(2);
  CoinsCounter* counter = CoinsCounter::Instance.Get();
  ASSERT_NE(counter, nullptr);
  auto* sound = counter->gameObject().GetComponent<audio::AudioSource>();
  ASSERT_NE(sound, nullptr) << "the counter's object carries its counting sound";
  EXPECT_EQ(sound->clip, "coin");
  EXPECT_TRUE(sound->loop);
  EXPECT_FALSE(sound->isPlaying());
  AdsManager::Instance()->RewardUser({"radvert", "reward", 1, true});
  Frames(1);
  EXPECT_TRUE(counter->startCounter);
  EXPECT_TRUE(sound->isPlaying()) << "counting";
  Frames(AdsManager::kStoreVideoCoins + 2);
  EXPECT_EQ(counter->displayed(), 20 + AdsManager::kStoreVideoCoins);
  EXPECT_FALSE(sound->isPlaying()) << "the sound stops with the count";
}

TEST_F(Ads, StarsLightUpToThePressedOneAndTheStorePageOpensOnce) {
  StartAtMainMenu();
  Press("RateUs");
  ASSERT_TRUE(Open("RateUs"));
  auto* rate = world->FindWithTag("RateUs")->GetComponent<RateUsMenu>();
  ASSERT_EQ(rate->Stars.size(), 5u);
  // A star's first child is the part that is switched on when it is lit; each active one adds 1.
  auto lit = [&] {
    int n = 0;
    for (const ObjectRef& s : rate->Stars)
      n += s.Get()->transform().children().front()->gameObject().activeSelf();
    return n;
  };
  Press("StarsClick:1");
  EXPECT_EQ(lit(), 1);
  // The presses come at 0 and 0.5 s. Nothing has opened by 1.4 s, and by 1.6 s the page is open
  // and the window gone.
  Seconds(0.5f);
  Press("StarsClick:4");
  EXPECT_EQ(lit(), 4);
  Seconds(0.9f);
  EXPECT_TRUE(Application::openedUrls().empty());
  Seconds(0.2f);
  EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{Constants::ANDROID_RATEUS_LINK});
  EXPECT_FALSE(Open("RateUs"));
  EXPECT_NE(SaveText().find("isRatesUS : True"), std::string::npos);
  // Runs on to 2.6 s, leaving time for the call still pending from the second press, which must
  // not open the page again.
  Seconds(1.f);
  EXPECT_EQ(Application::openedUrls().size(), 1u) << "the window's second call went with it";

  Press("RateUs");
  Press("Close");
  EXPECT_FALSE(Open("RateUs"));
  Press("RateUs");
  Back();  // the back key closes the window, it does not quit
  EXPECT_FALSE(Open("RateUs"));
  EXPECT_TRUE(Open("MainMenu"));
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(Ads, LinksThatAreNotPlainUrlsAreRefused) {
  // In turn: two with no scheme, a space in the address, a scheme that starts with a digit, a
  // scheme with nothing after it, and a trailing line break.
  for (const char* bad : {"-n", "no scheme", "http://a b", "1http://x", "http:", "file://x\n"}) {
    Application::OpenURL(bad);
    EXPECT_FALSE(Application::IsOpenableUrl(bad)) << bad;
  }
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_TRUE(Application::IsOpenableUrl("market://details?id=com.quorvel.brindlefrost"));
  EXPECT_TRUE(Application::IsOpenableUrl("https://twitter.com/quorvelgames"));
}

TEST_F(Ads, HomeFromASurvivalRunReturnsToTheCampaign) {
  StartAtMainMenu();
  // The state of a survival run in progress: unless Home resets both values, index 24 would stay
  // selected, which is not a campaign level.
  GameManager::Instance()->currentGameMode = GameMode::SurvivalMode;
  Constants::selectedLevel = 24;
  GameObject* pause = SpawnMenu(Menus()->PauseMenu);
  ASSERT_NE(pause, nullptr);
  Frames(1);
  pause->GetComponent<PopUp>()->OnButtonPress("Home");
  EXPECT_EQ(GameManager::Instance()->currentGameMode, GameMode::CareerMode);
  EXPECT_EQ(Constants::selectedLevel, 0);
}

TEST_F(Ads, TheCrossPromotionPanelShowsOnMoreGamesAndStaysOneAcrossMainMenus) {
  StartAtMainMenu();
  Press("MoreGames");
  EXPECT_TRUE(Open("CrossPromotionAd")) << "the category panel";
  EXPECT_FALSE(Open("CrossPromotionAdOverall"));
  Back();  // closes the panel, not the game
  EXPECT_FALSE(Open("CrossPromotionAd"));
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_FALSE(Open("LevelComplete")) << "both flags false: dismissing only closes";

  TapdaqUIManager* panel = world->FindObjectOfType<TapdaqUIManager>();
  // False here, and false still after the call: with no overall panel up, HideOverAll does not
  // mark it hidden.
  panel->HiddenOverall = false;
  panel->HideOverAll();  // the overall panel is not showing: nothing changes
  EXPECT_FALSE(panel->HiddenOverall);

  // With this flag set, dismissing the panel opens the level-complete popup and clears the flag,
  // so a later dismissal does not open it again.
  AdsManager::isLevelComplete = true;
  panel->ShowOverallLarge();
  panel->GetitNowCategory();
  Frames(2);
  EXPECT_TRUE(Open("LevelComplete"));
  EXPECT_FALSE(AdsManager::isLevelComplete);

  world->scenes().LoadSceneImmediately(1);  // a new main menu brings its own copy
  Frames(2);
  // Inactive panels are counted too, so a second copy that was merely switched off would fail.
  EXPECT_EQ(world->FindObjectsOfType<TapdaqUIManager>(true).size(), 1u);
}

}  // namespace
}  // namespace bf::game
