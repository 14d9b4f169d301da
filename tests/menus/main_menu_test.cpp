// The main menu, the mode selection, the settings popup and the back key, driven through the UI.
#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "bf/core/application.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/ui/canvas.h"
#include "bf/ui/image.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "menu_fixture.h"
#include "menus/loading_controller.h"
#include "menus/menu_manager.h"
#include "progress/user_prefs.h"

#include <algorithm>

namespace bf::game {
namespace {

using MainMenu = MenuFixture;

struct LevelStart {
  const char* button;
  int selectedLevel;
  int scene;  // the level's environment: 2 day, 3 night
};

class StartingALevel : public MenuFixture, public ::testing::WithParamInterface<LevelStart> {};

TEST_P(StartingALevel, GoesThroughTheMapAndTheLoadingScreenToItsEnvironmentsScene) {
  StartAtMainMenu();
  Press("PlayPlayerMenu");
  EXPECT_TRUE(Open("LevelSelectionMenu"));
  EXPECT_FALSE(Open("MainMenu"));
  ASSERT_EQ(TryPress(GetParam().button), "");
  Frames(1);  // the tap is delivered: the loading screen is up and the load has begun
  EXPECT_EQ(Constants::selectedLevel, GetParam().selectedLevel);

  // The loading bar stands at the load's progress every frame (seen after the updates, before
  // the load's next step at the end of the frame).
  auto* loading = world->FindObjectOfType<LoadingController>();
  ASSERT_NE(loading, nullptr);
  const auto operation = GameManager::Instance()->operation;
  ASSERT_TRUE(operation);
  EXPECT_EQ(operation->buildIndex(), GetParam().scene);
  std::vector<float> fills;
  const Ref<LoadingController> screen(loading);
  world->AddSystem(Phase::PostUpdate, [&] {
    LoadingController* live = screen.Get();
    ui::Image* bar = live ? live->loadingBar.Get() : nullptr;
    if (!bar) return;  // gone with the main-menu scene
    EXPECT_FLOAT_EQ(bar->fillAmount, operation->progress());
    fills.push_back(bar->fillAmount);
  });
  EXPECT_TRUE(RunUntilScene(GetParam().scene));
  ASSERT_FALSE(fills.empty());
  EXPECT_GT(fills.back(), 0.f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), GetParam().scene);

  const std::string number = std::to_string(GetParam().selectedLevel + 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MainMenu:GameStart", "MainMenu:Play", "LevelSelection",
                                                "LevelSelection:LevelNumber:" + number, "GamePlay:Loading"}));
}

INSTANTIATE_TEST_SUITE_P(Levels, StartingALevel,
                         ::testing::Values(LevelStart{"OnLevelButtonPress:0", 0, 2},
                                           LevelStart{"OnLevelButtonPress:2", 2, 3},
                                           LevelStart{"OnLevelButtonPress:5", 5, 2}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.selectedLevel + 1);
                         });

TEST_F(MainMenu, SwitchesAreSavedAtOnceAndShownOnTheSwitch) {
  StartAtMainMenu();
  Press("Settings");
  ASSERT_TRUE(Open("LevelSettings"));
  auto switchSprite = [&](const char* name) {
    return Child("LevelSettings", std::string("Card/") + name)->GetComponent<ui::Image>()->sprite;
  };
  EXPECT_EQ(switchSprite("Music"), "switch_on");

  Press("Music");
  EXPECT_FALSE(UserPrefs::isMusic);
  EXPECT_NE(SaveText().find("isMusic : False : System.Boolean"), std::string::npos);
  EXPECT_EQ(switchSprite("Music"), "switch_off");
  EXPECT_TRUE(SoundManager::Instance()->musicMuted());

  Press("Sound");
  EXPECT_NE(SaveText().find("isSound : False : System.Boolean"), std::string::npos);
  EXPECT_TRUE(SoundManager::Instance()->effectsMuted());
  EXPECT_EQ(switchSprite("Sound"), "switch_off");

  Press("Music");  // back on, and saved again
  EXPECT_NE(SaveText().find("isMusic : True : System.Boolean"), std::string::npos);
  EXPECT_EQ(switchSprite("Music"), "switch_on");
  EXPECT_FALSE(SoundManager::Instance()->musicMuted());
  EXPECT_EQ(Events().back(), "MainMenu:Settings");
}

TEST_F(MainMenu, BackKeyClosesTheSettingsFirstAndThenQuits) {
  StartAtMainMenu();
  Press("Settings");
  Press("Settings");  // the popup covers the button: the tap lands on the popup
  EXPECT_EQ(world->FindAllWithTag("LevelSettings").size(), 1u);
  Back();
  EXPECT_FALSE(Open("LevelSettings"));
  EXPECT_TRUE(Open("MainMenu"));
  EXPECT_FALSE(Application::quitRequested());
  Back();
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 0);
}

TEST_F(MainMenu, BackKeyDoesNotQuitWhileThePlayerSelectionIsShown) {
  StartAtMainMenu();
  ASSERT_TRUE(Open("PlayerSelectionMenu"));
  Child("MainMenu", "PlayerSelection")->GetComponent<ui::Canvas>()->SetEnabled(true);
  Back();
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(MainMenu, ModesLeadToTheCampaignMapAndBackToAFreshMainMenu) {
  StartAtMainMenu();
  Press("Modes");
  EXPECT_TRUE(Open("ModeSelectionMenu"));
  EXPECT_FALSE(Open("MainMenu"));
  // Survival starts locked: its lock is showing.
  EXPECT_NE(Child("ModeSelectionMenu", "Survival/SurvivalLocked"), nullptr);
  EXPECT_TRUE(Child("ModeSelectionMenu", "Survival/SurvivalLocked")->activeInHierarchy());
  Press("OnCampaignModeClick");
  EXPECT_TRUE(Open("LevelSelectionMenu"));
  EXPECT_EQ(GameManager::Instance()->currentGameMode, GameMode::CareerMode);
  Press("Back");
  EXPECT_TRUE(Open("MainMenu"));
  Press("Modes");
  Back();  // the back key leaves the mode selection for the main menu, it does not quit
  EXPECT_TRUE(Open("MainMenu"));
  EXPECT_FALSE(Open("ModeSelectionMenu"));
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(MainMenu, LockedSurvivalOffersAVideoAndTheRewardStartsTheRun) {
  StartAtMainMenu();
  Press("Modes");
  Press("OnSurvivalModeClick");
  EXPECT_TRUE(Open("LockedLevelScriptCoinVideo"));  // the survival offer
  Press("WatchVideoSurvival");
  EXPECT_TRUE(Open("NoMoreAds"));  // no video is ready: the ad-not-available popup
  EXPECT_FALSE(Open("LockedLevelScriptCoinVideo"));
  const auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Tapdaq:rAd:Request"), 1);
  Back();
  EXPECT_FALSE(Open("NoMoreAds"));
  EXPECT_TRUE(Open("ModeSelectionMenu"));  // the back key closed only the popup

  AdsManager::Instance()->RewardUser();  // as the bridge does once a video has paid
  EXPECT_TRUE(UserPrefs::IsSurvivalModeUnlocked);
  EXPECT_NE(SaveText().find("IsSurvivalModeUnlocked : True"), std::string::npos);
  EXPECT_EQ(Constants::selectedLevel, 24);
  EXPECT_EQ(GameManager::Instance()->currentGameMode, GameMode::SurvivalMode);
  ASSERT_TRUE(GameManager::Instance()->operation);
  const int scene = GameManager::Instance()->operation->buildIndex();
  EXPECT_TRUE(scene == 2 || scene == 3) << scene;
  EXPECT_TRUE(AdsManager::Instance()->IsInvoking("LoadRewardedVideo"));
}

TEST_F(MainMenu, PauseFreezesTimeTheBackKeyResumesAndASecondPauseOnlyCloses) {
  StartAtMainMenu();
  auto* menu = world->FindWithTag("MainMenu")->GetComponent<MenuManager>();
  ASSERT_NE(menu, nullptr);
  menu->OnButtonPress("Pause");
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 0.f);
  ASSERT_TRUE(Open("LevelExit"));
  Back();
  EXPECT_FALSE(Open("LevelExit"));
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(Open("MainMenu"));
  EXPECT_FALSE(Application::quitRequested());

  menu->OnButtonPress("Pause");
  Frames(1);
  menu->OnButtonPress("Pause");  // with the popup open: it goes, the game stays frozen
  Frames(1);
  EXPECT_FALSE(Open("LevelExit"));
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_EQ(Events().back(), "GamePlay:Pause");
}

}  // namespace
}  // namespace bf::game
