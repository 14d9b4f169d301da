// The back key, one press and one action: whatever is drawn on top and answers the key takes the
// press, and nothing under it sees it. Every window that answers it is opened over another that
// does too (in the menus and in a running level) and the key is pressed until nothing is left.
#include "bf/core/application.h"
#include "bf/core/time.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "menu_fixture.h"

#include <string>
#include <vector>

namespace bf::game {
namespace {

class BackKey : public MenuFixture {
 protected:
  void Spawn(TemplateRef MenusDatabase::*which) {
    MenusDatabase* menus = GameManager::Instance()->menus();
    ASSERT_TRUE(menus);
    ASSERT_TRUE(menus->InstantiateMenu(menus->*which));
    Frames(2);
  }
  void EnterRunningLevel() {
    StartAtMainMenu();
    Press("PlayPlayerMenu");
    Press("OnLevelButtonPress:0");
    ASSERT_TRUE(RunUntilScene(2));
    Frames(30);
    Press("Play");
    Frames(30);
  }
  // Presses the back key once for each tag of `closing`, top first: each press closes that one
  // window alone, and every window under it stays as it was.
  void ExpectEachPressClosesOnlyTheTop(const std::vector<std::string>& closing,
                                       const std::vector<std::string>& staying) {
    for (size_t i = 0; i < closing.size(); ++i) {
      for (size_t j = i; j < closing.size(); ++j) ASSERT_TRUE(Open(closing[j])) << closing[j] << " before";
      Back();
      EXPECT_FALSE(Open(closing[i])) << "the back key closes " << closing[i];
      for (size_t j = i + 1; j < closing.size(); ++j)
        EXPECT_TRUE(Open(closing[j])) << closing[j] << " stays under " << closing[i];
      for (const std::string& tag : staying) EXPECT_TRUE(Open(tag)) << tag << " stays";
      EXPECT_FALSE(Application::quitRequested()) << "closing " << closing[i] << " also quit";
    }
  }
};

TEST_F(BackKey, InTheMenusEachPressClosesTheTopmostWindowAlone) {
  // Each window over the main menu, and the ad-not-available popup over each of those it can lie on.
  const struct {
    const char* what;
    std::vector<TemplateRef MenusDatabase::*> open;
    std::vector<std::string> closing;  // top first
  } cases[] = {
      {"the settings", {&MenusDatabase::Setting}, {"LevelSettings"}},
      {"rate-us", {&MenusDatabase::RateUs}, {"RateUs"}},
      {"ad-not-available over the settings",
       {&MenusDatabase::Setting, &MenusDatabase::AdNotAvaliable},
       {"NoMoreAds", "LevelSettings"}},
      {"rate-us over the settings",
       {&MenusDatabase::Setting, &MenusDatabase::RateUs},
       {"RateUs", "LevelSettings"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAtMainMenu();
    for (auto which : c.open) Spawn(which);
    ExpectEachPressClosesOnlyTheTop(c.closing, {"MainMenu"});
    Back();
    EXPECT_TRUE(Application::quitRequested()) << "with nothing left open the main menu quits";
    TearDown();
    SetUp();
  }
}

TEST_F(BackKey, OnTheLevelMapTheOfferAndThenTheMapTakeTheKey) {
  StartAtMainMenu();
  Press("PlayPlayerMenu");
  ASSERT_TRUE(Open("LevelSelectionMenu"));
  Spawn(&MenusDatabase::LockedLevelSkipCoinVideo);
  Spawn(&MenusDatabase::AdNotAvaliable);
  ExpectEachPressClosesOnlyTheTop({"NoMoreAds", "LockedLevelScriptCoinVideo"}, {"LevelSelectionMenu"});
  Back();
  EXPECT_FALSE(Open("LevelSelectionMenu"));
  EXPECT_TRUE(Open("MainMenu"));
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(BackKey, InARunningLevelTheStoreAndThePopupsOverItTakeTheKeyBeforeThePause) {
  EnterRunningLevel();
  Press("Store");
  ASSERT_TRUE(Open("InApps"));
  Spawn(&MenusDatabase::AdNotAvaliable);
  ExpectEachPressClosesOnlyTheTop({"NoMoreAds", "InApps"}, {});
  EXPECT_FALSE(Open("LevelExit")) << "closing the store does not also pause";
  EXPECT_EQ(Time::timeScale(), 1.f);
  Back();
  ASSERT_TRUE(Open("LevelExit")) << "with nothing over the HUD the key pauses";
  EXPECT_EQ(Time::timeScale(), 0.f);
  // Over the pause popup: the settings, then ad-not-available; each press takes one of them.
  Spawn(&MenusDatabase::Setting);
  Spawn(&MenusDatabase::AdNotAvaliable);
  ExpectEachPressClosesOnlyTheTop({"NoMoreAds", "LevelSettings", "LevelExit"}, {});
  EXPECT_EQ(Time::timeScale(), 1.f) << "the pause's own press resumes";
  Frames(10);
  EXPECT_FALSE(Open("LevelExit"));
  // The enjoying question hands over to the result; the result popup lets the key pass, and the
  // HUD under it does not pause.
  Spawn(&MenusDatabase::Enjoying);
  Back();
  EXPECT_FALSE(Open("Enjoying"));
  EXPECT_TRUE(Open("LevelComplete"));
  Back();
  EXPECT_TRUE(Open("LevelComplete"));
  EXPECT_FALSE(Open("LevelExit"));
  EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace bf::game
