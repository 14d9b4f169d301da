/*
 * Runs the game's start and scene flow over its real assets and checks what comes out: the active
 * scene, the singletons, the saved preferences text and the analytics events. A test loads scene 0
 * (splash) or 1 (main menu), or builds objects by hand, then steps frames so that deferred loads
 * and removals can happen. Preferences and managers live in statics that outlast a world, so the
 * fixture resets them around each test. Events and save text are read back from the test's own
 * data folder.
 */
#include "analytics/ga_manager.h"
#include "analytics/tapdaq_ga_helper.h"
#include "analytics_log.h"
#include "audio/sound_manager.h"
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/random.h"
#include "bf/core/time.h"
#include "bf/prefs/player_prefs.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "menus/loading_controller.h"
#include "progress/user_prefs.h"
#include "register.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bf::game {
namespace {

namespace fs = std::filesystem;

// A fresh data folder and world over the game's real assets.
class Spine : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameComponents();
    ResetGameStatics();
    ResetEngineStatics();
    dir = fs::temp_directory_path() /
          ("bf-spine-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The folder is removed but not made again here, so a test that writes a save before the game
    // does has to create it first.
    fs::remove_all(dir);
    // The path is set before the world exists, so whatever the world saves or logs lands in this
    // test's folder.
    Application::SetPersistentDataPath(dir.string());
    world = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_ASSETS));
  }
  void TearDown() override {
    // The world goes first, while its data folder and the statics its components use are still
    // there.
    world.reset();
    fs::remove_all(dir);
    ResetGameStatics();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.f / 60);
  }
  // From scene 0: the splash (its clip lasts a few seconds) until the main menu is active.
  void RunToTheMainMenu() {
    // Gives up after 600 frames, ten seconds of game time, without failing. Callers therefore
    // check the active scene themselves.
    for (int i = 0; i < 60 * 10 && world->scenes().activeSceneIndex() != 1; ++i) world->Frame(1.f / 60);
    Frames(3);  // the menu scene's first frames: the game manager starts
  }
  std::vector<std::string> Events() { return bf::test::ReadAnalyticsEvents(dir); }
  // A save that was never written gives an empty string, so a search for an entry then fails as it
  // should.
  std::string SaveText() {
    std::ifstream in(dir / "PlayerPrefs.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir;
  std::unique_ptr<World> world;
};

TEST_F(Spine, FirstLaunchWritesEveryKeyAndTheSecondDoesNotSave) {
  world->scenes().LoadSceneImmediately(0);
  RunToTheMainMenu();
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
  const std::string first = SaveText();
  for (const char* entry : {"totalCoins : 50 : System.Int32", "currentLevel : 5 : System.Int32",
                            "firstTimeGameLaunch : True : System.Boolean", "isSound : True : System.Boolean",
                            "noOfNPCUnlocked : 1 : System.Int32", "isRatesUS : False : System.Boolean"})
    EXPECT_NE(first.find(entry), std::string::npos) << entry;
  ASSERT_FALSE(Events().empty());
  EXPECT_EQ(Events().front(), "GameLaunch:Splash");

  // Second launch: same folder, fresh statics; nothing is written at start.
  world.reset();
  // Clearing the statics makes the second launch take its values from the file, not from what the
  // first left in memory.
  ResetGameStatics();
  // The stamp is taken after the first world is gone, so a write during its shutdown would not be
  // mistaken for one made by the second launch.
  const auto stamp = fs::last_write_time(dir / "PlayerPrefs.txt");
  world = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_ASSETS));
  world->scenes().LoadSceneImmediately(0);
  RunToTheMainMenu();
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
  EXPECT_TRUE(UserPrefs::firstTimeGameLaunch);
  EXPECT_EQ(fs::last_write_time(dir / "PlayerPrefs.txt"), stamp);
}

// The save is written before the menu scene loads, since the setting is applied at start. Music is
// not muted along with the effects: isSound governs the effects alone.
TEST_F(Spine, SoundOffInTheSaveMutesTheEffectsAtStart) {
  fs::create_directories(dir);
  std::ofstream(dir / "PlayerPrefs.txt")
      << "isSound : False : System.Boolean ; firstTimeGameLaunch : True : System.Boolean";
  world->scenes().LoadSceneImmediately(1);
  Frames(2);
  EXPECT_FALSE(UserPrefs::isSound);
  EXPECT_TRUE(SoundManager::Instance()->effectsMuted());
  EXPECT_FALSE(SoundManager::Instance()->musicMuted());
}

// Save ignores the false held in memory and stores True. Load then overwrites the unsaved 999 with
// the 50 that Save had stored.
TEST_F(Spine, SaveAlwaysStoresTheFirstLaunchFlagAsTrue) {
  UserPrefs::firstTimeGameLaunch = false;
  UserPrefs::Save();
  EXPECT_NE(SaveText().find("firstTimeGameLaunch : True"), std::string::npos);
  UserPrefs::totalCoins = 999;  // changed in memory only
  UserPrefs::Load();
  EXPECT_EQ(UserPrefs::totalCoins, 50) << "Load sets unsaved changes back to the stored value";
}

// No manager is placed in the world beforehand: the first Instance call makes it, and later calls
// return the same pointer, even after a scene load.
TEST_F(Spine, SingletonInstanceIsCreatedOnceAndHidden) {
  GAManager* a = GAManager::Instance();
  GAManager* b = GAManager::Instance();
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->gameObject().hiddenAndNotSaved());
  world->scenes().LoadSceneImmediately(1);
  EXPECT_EQ(GAManager::Instance(), a) << "survives scene loads";
}

// The order of the two AddComponent calls decides which one stays. The later one takes its whole
// object with it, and one frame is enough for the removal.
TEST_F(Spine, DuplicateSingletonRemovesItsOwnObject) {
  GameObject& first = world->CreateObject("first");
  SoundManager* s1 = first.AddComponent<SoundManager>();
  GameObject& second = world->CreateObject("second");
  second.AddComponent<SoundManager>();
  Frames(1);
  EXPECT_FALSE(world->Find("second"));
  EXPECT_EQ(SoundManager::Instance(), s1);
}

TEST_F(Spine, ReloadedMainMenuKeepsTheFirstManagerAndItsMode) {
  world->scenes().LoadSceneImmediately(1);
  Frames(1);
  GameManager* gm = GameManager::Instance();
  // A mode set by hand marks this manager, so a replacement created by the reloaded scene would be
  // noticed.
  gm->currentGameMode = GameMode::SurvivalMode;
  // Unlike LoadSceneImmediately, this load finishes during the following frames, hence the two
  // frames before the checks.
  world->scenes().LoadScene(1);
  Frames(2);
  EXPECT_EQ(world->FindAllWithTag("GameManager").size(), 1u);
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_EQ(gm->currentGameMode, GameMode::SurvivalMode);
}

TEST_F(Spine, CampaignLevelsLoadTheirEnvironmentsScene) {
  world->scenes().LoadSceneImmediately(1);
  Frames(1);
  GameManager* gm = GameManager::Instance();
  ASSERT_EQ(gm->_environmentType.size(), 10u);
  // The expected build index comes from the level's own environment: 2 for Day, 3 for anything
  // else.
  for (int level : {0, 2}) {
    gm->SelectGameplayScene(level);
    ASSERT_TRUE(gm->operation);
    EXPECT_EQ(gm->operation->buildIndex(),
              gm->_environmentType[static_cast<size_t>(level)] == EnvironmentType::Day ? 2 : 3);
    Frames(60);  // the loading screen comes up and goes to black first
    EXPECT_TRUE(gm->operation->isDone());
  }
  log::Capture capture;
  // Holds the last accepted load for comparison. Level 12 lies past the ten environments (0 to 9),
  // so the refused request must leave this operation in place and log an error.
  auto before = gm->operation;
  gm->SelectGameplayScene(12);
  EXPECT_EQ(gm->operation, before) << "a level without an environment loads nothing";
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "level 12 has no environment"));
}

// The next scene opens only once the loading screen has gone black (the scene then fades in from
// black), and the screen waits for a prepared scene, not the other way round.
TEST_F(Spine, TheLoadingScreenGoesToBlackBeforeTheNextSceneOpens) {
  world->scenes().LoadSceneImmediately(1);
  Frames(1);
  GameManager* gm = GameManager::Instance();
  gm->SelectGameplayScene(0);
  ASSERT_TRUE(gm->operation);
  float black = 0.f;
  bool heldWhenPrepared = false;
  // The alpha is read before each frame is stepped, so when the loop ends it holds the last value
  // seen before the scene opened. The limit of 120 frames stops a load that never finishes.
  for (int i = 0; i < 120 && !gm->operation->isDone(); ++i) {
    GameObject* loading = world->FindWithTag("Loading");
    ASSERT_NE(loading, nullptr) << "frame " << i;
    const ui::Image* fade = loading->GetComponent<LoadingController>()->fadeOut.Get();
    ASSERT_NE(fade, nullptr);
    black = fade->color.w;
    // True if any frame finds the load at 0.9 or more while the fade is still short of full black,
    // which shows that the scene waited for the screen.
    heldWhenPrepared |= gm->operation->progress() >= 0.9f && black < 1.f;
    Frames(1);
  }
  EXPECT_TRUE(gm->operation->isDone());
  EXPECT_EQ(world->scenes().activeSceneIndex(), 2);
  EXPECT_FLOAT_EQ(black, 1.f) << "the scene opened before the screen was black";
  EXPECT_TRUE(heldWhenPrepared) << "the fade did not wait for the screen to show";
}

TEST_F(Spine, SurvivalPicksEitherSceneWhateverTheLevel) {
  world->scenes().LoadSceneImmediately(1);
  Frames(1);
  GameManager* gm = GameManager::Instance();
  gm->currentGameMode = GameMode::SurvivalMode;
  int counts[4] = {};
  // A fixed seed makes the picks repeatable. An even choice gives about 30 of 60 to each scene, so
  // more than 15 each leaves wide room.
  Random::Seed(42);
  for (int i = 0; i < 60; ++i) {
    // Level -1 has no environment, so a scene can be picked only if survival mode ignores the
    // level.
    gm->SelectGameplayScene(-1);
    counts[gm->operation->buildIndex()]++;
  }
  EXPECT_GT(counts[2], 15);
  EXPECT_GT(counts[3], 15);
  EXPECT_EQ(counts[2] + counts[3], 60);
}

TEST_F(Spine, LoadingEventOnlyOnceTheMainMenuHasBeenShown) {
  // A manager on its own, before any main menu has set the game state.
  GameObject& o = world->CreateObject("GameManager");
  o.SetTag("GameManager");
  GameManager* gm = o.AddComponent<GameManager>();
  // No scene file fills in this manager's fields, so the menus database is loaded by hand.
  gm->_menusDatabase.asset = DataAsset<MenusDatabase>::Load("data/MenusDatabase.yaml");
  // Called before the main menu state is set, this one sends no event. The same call after
  // SetGameState sends the single one counted below.
  gm->LoadLoadingScreen(2);
  gm->SetGameState(GameState::MAINMENU);
  gm->LoadLoadingScreen(2);
  auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "GamePlay:Loading"), 1);
  EXPECT_EQ(gm->GetPreviousGameState(), GameState::INTRO);
}

TEST_F(Spine, ChangeStateOnlyReturnsToTheMainMenuAndCoinsOnlySave) {
  world->scenes().LoadSceneImmediately(1);
  Frames(1);
  GameManager* gm = GameManager::Instance();
  // A request for any state but the main menu starts no load, so operation stays empty. The other
  // overload, given MAINMENU, loads build index 1.
  gm->ChangeState(GameState::GAMEPLAY);
  EXPECT_FALSE(gm->operation);
  gm->ChangeState(SoundState::MUTESOUND, GameState::MAINMENU);
  ASSERT_TRUE(gm->operation);
  EXPECT_EQ(gm->operation->buildIndex(), 1);
  // The 100 coins are not added: the total stays at 50 in memory and in the save.
  gm->AddCoins(100);
  EXPECT_EQ(UserPrefs::totalCoins, 50);
  EXPECT_NE(SaveText().find("totalCoins : 50"), std::string::npos);
}

TEST_F(Spine, AdStepsMapToTheirEventsAndSomeSendNothing) {
  TapdaqGAHelper::Log(TapdaqGAEvents::Initialized);
  TapdaqGAHelper::Log(TapdaqGAEvents::RewardedAdNoInventory);
  // The value 99 lies outside the named steps and stands for an unknown one, which must be dropped
  // quietly like the other three.
  for (auto e : {TapdaqGAEvents::AdClicked, TapdaqGAEvents::AdClosed, TapdaqGAEvents::AdError,
                 static_cast<TapdaqGAEvents>(99)})
    TapdaqGAHelper::Log(e);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Tapdaq:Initialized", "Tapdaq:rAd:NoInventory"}));
  UserPrefs::isAmazonBuild = true;
  GAManager::Instance()->LogDesignEvent("MainMenu:Play");
  EXPECT_EQ(Events().size(), 2u) << "the alternative-store build sends nothing";
}

}  // namespace
}  // namespace bf::game
