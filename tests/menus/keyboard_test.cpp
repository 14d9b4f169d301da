// Menus without a pointer: the arrows, Tab and Return (a pad's d-pad and A alike) reach every button.
#include "bf/input/input.h"
#include "flow/game_manager.h"
#include "menu_fixture.h"
#include "menus/menu_navigator.h"
#include "progress/user_prefs.h"

namespace bf::game {
namespace {

class Keyboard : public MenuFixture {};

TEST_F(Keyboard, ReachesTheSettingsSwitchesAndStartsLevelOneWithKeysAlone) {
  StartAtMainMenu();
  EXPECT_EQ(Focused(), "<none>");  // no ring until a key is used
  Key("Return");
  EXPECT_EQ(Focused(), "PlayPlayerMenu");
  EXPECT_TRUE(Open("MainMenu"));  // the first key only shows the focus
  Key("Right");
  EXPECT_EQ(Focused(), "Modes");
  Key("Left");
  EXPECT_EQ(Focused(), "PlayPlayerMenu");
  Key("Down");
  for (int i = 0; i < 4 && Focused() != "Settings"; ++i) Key("Left");
  ASSERT_EQ(Focused(), "Settings");

  Key("Return");
  ASSERT_TRUE(Open("LevelSettings"));
  EXPECT_EQ(Focused(), "Music");  // a new popup takes the focus
  Key("Return");
  EXPECT_FALSE(UserPrefs::isMusic);
  Key("Down");
  EXPECT_EQ(Focused(), "Sound");
  Key("Pad A");
  EXPECT_FALSE(UserPrefs::isSound);
  EXPECT_NE(SaveText().find("isSound : False"), std::string::npos);
  Key("Escape");
  EXPECT_FALSE(Open("LevelSettings"));

  EXPECT_EQ(Focused(), "PlayPlayerMenu");
  Key("Return");
  ASSERT_TRUE(Open("LevelSelectionMenu"));
  EXPECT_EQ(Focused(), "Level1");
  Key("Tab");
  EXPECT_EQ(Focused(), "Level2");
  Key("Pad DPadLeft");
  EXPECT_EQ(Focused(), "Level1");
  Key("Return");
  ASSERT_TRUE(GameManager::Instance()->operation);
  EXPECT_EQ(GameManager::Instance()->operation->buildIndex(), 2);
  EXPECT_TRUE(RunUntilScene(2));
  EXPECT_EQ(Focused(), "<none>");  // the level's HUD never takes the focus
}

TEST_F(Keyboard, OnTheMainMenuArrowsAloneReachEveryButtonFromEveryOther) {
  StartAtMainMenu();
  Key("Return");
  EXPECT_GE(MenuNavigator::Instance()->Candidates().size(), 7u);
  ExpectArrowsReachEveryButton();
}

TEST_F(Keyboard, LockedLevelsCannotTakeTheFocus) {
  StartAtMainMenu();
  Press("PlayPlayerMenu");
  Key("Return");
  for (int i = 0; i < 15; ++i) Key("Tab");  // round the ring more than once
  const auto candidates = MenuNavigator::Instance()->Candidates();
  std::vector<std::string> names;
  for (ui::Button* b : candidates) names.push_back(b->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Level1", "Level2", "Level3", "Level4", "Level5", "Level6",
                                             "Level7", "Back"}));
}

}  // namespace
}  // namespace bf::game
