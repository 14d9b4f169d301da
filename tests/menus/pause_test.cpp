// A running level pauses on the back key and when the window loses its focus; the pause popup
// takes the back key to resume. The level's preview and the menus are left as they are.
#include "bf/core/application.h"
#include "bf/core/time.h"
#include "menu_fixture.h"

namespace bf::game {
namespace {

class Pause : public MenuFixture {
 protected:
  // Into level 1; `start` presses the preview's Play so that the level runs.
  void EnterLevel(bool start) {
    StartAtMainMenu();
    Press("PlayPlayerMenu");
    Press("OnLevelButtonPress:0");
    ASSERT_TRUE(RunUntilScene(2));
    Frames(30);
    if (start) Press("Play");
    Frames(30);
  }
};

TEST_F(Pause, TheBackKeyPausesARunningLevelAndASecondOneResumesIt) {
  EnterLevel(true);
  ASSERT_FALSE(Open("LevelExit"));
  Back();
  ASSERT_TRUE(Open("LevelExit"));
  EXPECT_EQ(Time::timeScale(), 0.f);
  Frames(10);
  EXPECT_TRUE(Open("LevelExit")) << "the release that paused must not also resume";
  Back();
  EXPECT_FALSE(Open("LevelExit"));
  EXPECT_EQ(Time::timeScale(), 1.f);
  Frames(10);
  EXPECT_FALSE(Open("LevelExit")) << "the release that resumed must not pause again";
  Back();
  EXPECT_TRUE(Open("LevelExit")) << "and the level pauses again on the next one";
}

TEST_F(Pause, LosingTheWindowsFocusPausesARunningLevelOnce) {
  EnterLevel(true);
  Application::SetFocused(false);
  Frames(2);
  ASSERT_TRUE(Open("LevelExit"));
  EXPECT_EQ(Time::timeScale(), 0.f);
  Application::SetFocused(true);
  Frames(10);
  EXPECT_TRUE(Open("LevelExit")) << "the player resumes, not the focus";
  Back();
  EXPECT_FALSE(Open("LevelExit"));
  Frames(10);
  EXPECT_FALSE(Open("LevelExit")) << "a loss from before the pause is not counted again";
}

TEST_F(Pause, ThePreviewAndTheMainMenuDoNotPause) {
  StartAtMainMenu();
  Application::SetFocused(false);
  Frames(5);
  EXPECT_FALSE(Open("LevelExit"));
  EXPECT_TRUE(Open("MainMenu"));
  Application::SetFocused(true);
  Press("PlayPlayerMenu");
  Press("OnLevelButtonPress:0");
  ASSERT_TRUE(RunUntilScene(2));
  Frames(30);
  Application::SetFocused(false);
  Frames(5);
  EXPECT_FALSE(Open("LevelExit")) << "the preview waits for Play anyway";
  EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace bf::game
