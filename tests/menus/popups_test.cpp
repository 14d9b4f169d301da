// The result popups: progress, the buttons that leave them and the layout without a next level.
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/text.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "level/gameplay_manager.h"
#include "level/references.h"
#include "menu_fixture.h"
#include "progress/user_prefs.h"

#include <algorithm>

namespace bf::game {
namespace {

class ResultPopup : public MenuFixture {
 protected:
  // Opens a result popup as the level outcome does, over the main-menu scene.
  void Show(const TemplateRef MenusDatabase::*which) {
    // Tests that need a certain level set Constants::selectedLevel before calling Show, so that it
    // is in place when the popup starts.
    StartAtMainMenu();
    MenusDatabase* db = GameManager::Instance()->menus();
    ASSERT_NE(db, nullptr);
    // A failure here returns from Show but not from the test, which is why some tests assert Open
    // again before they use the popup.
    ASSERT_NE(db->InstantiateMenu(db->*which), nullptr);
    EXPECT_EQ(db->InstantiateMenu(db->*which), nullptr);  // never two of them
    Frames(2);
  }
  // The build index of the scene being loaded, or -1 when no load has begun.
  int Loading() const {
    const auto& op = GameManager::Instance()->operation;
    return op ? op->buildIndex() : -1;
  }
};

// selectedLevel counts from 0. The currentLevel values are those before and after the popup opens,
// and saved tells whether the new value must also be in the save file.
struct Progress {
  int selectedLevel, currentBefore, currentAfter;
  bool saved;
};

class LevelCompleteProgress : public ResultPopup, public ::testing::WithParamInterface<Progress> {};

TEST_P(LevelCompleteProgress, RaisesTheHighestOpenLevelOnlyForward) {
  const Progress p = GetParam();
  world->scenes().LoadSceneImmediately(1);
  Frames(2);
  // Set after the first frames, because the progress store is loaded by then and would otherwise
  // overwrite these values.
  Constants::selectedLevel = p.selectedLevel;
  UserPrefs::currentLevel = p.currentBefore;
  GameManager::Instance()->menus()->InstantiateMenu(GameManager::Instance()->menus()->LevelComplete);
  Frames(2);
  EXPECT_EQ(UserPrefs::currentLevel, p.currentAfter);
  // The assignments above change memory only, so finding the value in the file shows that the
  // popup saved it, and its absence shows that it did not.
  EXPECT_EQ(SaveText().find("currentLevel : " + std::to_string(p.currentAfter)) != std::string::npos,
            p.saved);
}

// Finishing 3 raises 3 to 4. Finishing 1 would give 2, below the 4 already reached, so nothing
// changes or is saved. Finishing 24 jumps from 5 straight to 25.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCompleteProgress,
                         ::testing::Values(Progress{3, 3, 4, true}, Progress{1, 4, 4, false},
                                           Progress{24, 5, 25, true}));

TEST_F(ResultPopup, StarsAppearOneASecond) {
  Show(&MenusDatabase::LevelComplete);
  // Counts enabled images, so the star objects exist from the start and only their drawing is
  // switched on.
  auto shown = [&] {
    int n = 0;
    for (int k = 1; k <= 3; ++k)
      if (Child("LevelComplete", "BG/Star" + std::to_string(k))->GetComponent<ui::Image>()->enabled()) ++n;
    return n;
  };
  EXPECT_EQ(shown(), 0);
  Frames(50);  // 0.87 s
  EXPECT_EQ(shown(), 0);
  Frames(12);  // 1.07 s
  EXPECT_EQ(shown(), 1);
  // With the two frames in Show this makes 124 frames, or 2.07 s, and the next step 184, or 3.07
  // s: each just past a whole second.
  Frames(60);
  EXPECT_EQ(shown(), 2);
  Frames(60);
  EXPECT_EQ(shown(), 3);
}

TEST_F(ResultPopup, NextLoadsTheFollowingLevelsSceneAndLeavesTimeAlone) {
  Constants::selectedLevel = 1;  // level 2 done: level 3 (index 2) is a night level
  Show(&MenusDatabase::LevelComplete);
  ASSERT_TRUE(Open("LevelComplete"));
  EXPECT_TRUE(Child("LevelComplete", "BG/btn_Next")->activeInHierarchy());
  EXPECT_FALSE(Child("LevelComplete", "BG/Score")->activeSelf());  // no score line in the campaign
  // Neither frozen nor full speed, so a button that reset the scale to 0 or 1 would be noticed.
  Time::SetTimeScale(0.5f);
  Press("Next");
  EXPECT_EQ(Constants::selectedLevel, 2);
  EXPECT_EQ(Loading(), 3);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_TRUE(RunUntilScene(3));
}

TEST_F(ResultPopup, AfterTheTenthLevelThereIsNoNextAndTheOtherButtonsMoveUp) {
  Constants::selectedLevel = 9;
  Show(&MenusDatabase::LevelComplete);
  EXPECT_FALSE(Child("LevelComplete", "BG/btn_Next")->activeSelf());
  // TryPress, because Press would fail the test on the very error text that is expected here.
  EXPECT_NE(TryPress("Next"), "");
  EXPECT_EQ(Child("LevelComplete", "BG/btn_Home")->GetComponent<ui::RectTransform>()->anchoredPosition,
            glm::vec2(-5.9956f, -33.f));
  EXPECT_EQ(Child("LevelComplete", "BG/btn_Retry")->GetComponent<ui::RectTransform>()->anchoredPosition,
            glm::vec2(0.0026703f, -176.f));
  // Progress still moves from index 9 to 10, though the popup offers no way on.
  EXPECT_EQ(UserPrefs::currentLevel, 10);
}

TEST_F(ResultPopup, HomeGoesToTheMainMenuAtFullSpeed) {
  Constants::selectedLevel = 4;
  Show(&MenusDatabase::LevelFail);
  ASSERT_TRUE(Open("LevelFail"));
  EXPECT_EQ(UserPrefs::currentLevel, 5);  // failing opens nothing
  // Home must work while time is frozen and must set it going again, or the main menu would start
  // at a standstill.
  Time::SetTimeScale(0.f);
  Press("Home");
  EXPECT_EQ(Constants::selectedLevel, 0);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(Loading(), 1);
}

TEST_F(ResultPopup, RestartReplaysTheLevelInTheSceneItIsPlayedIn) {
  StartAtMainMenu();
  Constants::selectedLevel = 2;
  // Show is not used here, as it would load the main-menu scene, and Restart has to be tried from
  // the level's own scene.
  world->scenes().LoadSceneImmediately(3);  // a night level
  Frames(2);
  MenusDatabase* db = GameManager::Instance()->menus();
  db->InstantiateMenu(db->LevelFail);
  Frames(2);
  Time::SetTimeScale(0.f);
  Press("Restart");
  EXPECT_EQ(Loading(), 3);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(Constants::selectedLevel, 2);
}

// The pause popup closes on this key; a result has to be left through one of its buttons.
TEST_F(ResultPopup, TheBackKeyLeavesResultPopupsOpen) {
  Show(&MenusDatabase::LevelFail);
  Back();
  EXPECT_TRUE(Open("LevelFail"));
}

TEST_F(ResultPopup, ResumeUnfreezesAndClosesThePause) {
  StartAtMainMenu();
  // Builds the paused state by hand: time is stopped first, then the popup, whose tag is
  // LevelExit, is created directly.
  Time::SetTimeScale(0.f);
  MenusDatabase* db = GameManager::Instance()->menus();
  db->InstantiateMenu(db->PauseMenu);
  Frames(2);
  ASSERT_TRUE(Open("LevelExit"));
  Press("Resume");
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(Open("LevelExit"));
}

TEST_F(ResultPopup, InALevelTheResultHidesTheHudAndResumeShowsItAgain) {
  StartAtMainMenu();
  world->scenes().LoadSceneImmediately(2);
  Frames(3);
  References* refs = References::Find();
  ASSERT_NE(refs, nullptr);
  GameObject* hud = refs->gameplayUI.Get();
  ASSERT_NE(hud, nullptr);
  // Switched on by hand so that the check below sees the popup hide it, whatever state the scene
  // started in.
  hud->SetActive(true);
  MenusDatabase* db = GameManager::Instance()->menus();
  db->InstantiateMenu(db->LevelFail);
  Frames(2);
  EXPECT_FALSE(hud->activeSelf());
  // Removed without pressing any of its buttons, so Resume is the press that has to bring the HUD
  // back.
  world->Remove(*world->FindWithTag("LevelFail"));
  Time::SetTimeScale(0.f);
  db->InstantiateMenu(db->PauseMenu);
  Frames(2);
  Press("Resume");
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.f);
}

// The completion event and its popup come in one frame: a script waiting for the popup's tag sees
// it in the frame after the event is in the log, on level 8 (index 7, a night level) as on the
// others. The only way to send "GamePlay:LevelComplete:" without a popup is the enjoying question's
// close on level numbers 2, 5 and 8 (no popup is spawned there), and nothing in the game opens
// that question.
TEST_F(ResultPopup, OnLevelEightTheCompletionEventAndItsPopupComeInOneFrame) {
  StartAtMainMenu();
  UserPrefs::currentLevel = 10;  // every level open
  Press("PlayPlayerMenu");
  Frames(60);
  Press("OnLevelButtonPress:7");
  ASSERT_TRUE(RunUntilScene(Constants::GamePlay2));
  Frames(30);
  Press("Play");
  GameplayManager* level = References::Find()->_GameplayManager.Get();
  ASSERT_TRUE(level);
  while (level->currentQuestCount > 0) level->QuestCheckup();
  const auto logged = [&] {
    const auto e = Events();
    return std::count(e.begin(), e.end(), "GamePlay:LevelComplete:8");
  };
  for (int f = 0; f < 6 * 60 && logged() == 0; ++f) {
    Frames(1);
    if (logged() > 0) {
      EXPECT_TRUE(Open("LevelComplete")) << "the event is sent, the popup is not there";
    }
  }
  ASSERT_EQ(logged(), 1);
  Frames(120);
  EXPECT_TRUE(Open("LevelComplete")) << "and it stays";

  // The enjoying question, were it opened: its close sends the event and opens nothing on level 8.
  for (GameObject* popup : world->FindAllWithTag("LevelComplete")) world->Remove(*popup);
  Frames(1);
  MenusDatabase* db = GameManager::Instance()->menus();
  ASSERT_TRUE(db->InstantiateMenu(db->Enjoying));
  Frames(2);
  Press("EnjoyingClose");
  EXPECT_EQ(logged(), 2);
  EXPECT_FALSE(Open("LevelComplete"));
}

}  // namespace
}  // namespace bf::game
