// The level map: which levels are open, where the marker and the badge sit, and what a press does.
#include "ads/ads_manager.h"
#include "bf/ui/button.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/text.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "menu_fixture.h"
#include "menus/level_selection_menu.h"
#include "menus/menu_support.h"
#include "progress/user_prefs.h"

#include <limits>

namespace bf::game {
namespace {

struct MapCase {
  int currentLevel;
  int openUpTo;  // indices 0..openUpTo open (10 is never open)
  int badge;     // the index showing the video badge, -1 for none
  int marker;    // the index the marker sits on, -1 when it is not moved
};

class LevelMap : public MenuFixture, public ::testing::WithParamInterface<MapCase> {
 protected:
  void OpenMap(int currentLevel) {
    StartAtMainMenu();
    UserPrefs::currentLevel = currentLevel;
    Press("PlayPlayerMenu");
    ASSERT_TRUE(Open("LevelSelectionMenu"));
  }
  GameObject* Level(int index) const {
    return Child("LevelSelectionMenu", "Map/LevelPanel/Level" + std::to_string(index + 1));
  }
};

TEST_P(LevelMap, LocksBadgeAndMarkerFollowTheProgress) {
  const MapCase c = GetParam();
  OpenMap(c.currentLevel);
  GameObject* marker = Child("LevelSelectionMenu", "Map/LevelPanel/Marker");
  ASSERT_NE(marker, nullptr);
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE("level index " + std::to_string(i));
    GameObject* level = Level(i);
    ASSERT_NE(level, nullptr);
    const bool open = i <= c.openUpTo && i != 10;
    const bool badge = i == c.badge;
    EXPECT_EQ(level->GetComponent<ui::Button>()->IsInteractable(), open || badge);
    EXPECT_EQ(FindChild(*level, "LockedSprite")->activeSelf(), !open);
    EXPECT_EQ(FindChild(*level, "AdSignal")->GetComponent<ui::Image>()->enabled(), badge);
    // What a script sees: a locked level other than the badge one cannot be pressed.
    EXPECT_EQ(TryPress("OnLevelButtonPress:" + std::to_string(i)).empty(), open || badge);
  }
  const glm::vec2 at = marker->GetComponent<ui::RectTransform>()->anchoredPosition;
  if (c.marker >= 0)
    EXPECT_EQ(at, Level(c.marker)->GetComponent<ui::RectTransform>()->anchoredPosition);
  else
    EXPECT_NE(at, Level(10)->GetComponent<ui::RectTransform>()->anchoredPosition);
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelMap,
                         ::testing::Values(MapCase{5, 5, 6, 5},     // a fresh install
                                           MapCase{0, 0, 1, 0},     //
                                           MapCase{8, 8, 9, 8},     // the last badge
                                           MapCase{9, 9, -1, 9},    // no offer after the tenth level
                                           MapCase{10, 9, -1, -1},  // the next episode stays shut
                                           MapCase{12, 12, -1, -1},
                                           // a save edited by hand: every button open, no loop over
                                           // the numbers in between; or none open
                                           MapCase{std::numeric_limits<int>::max(), 10, -1, -1},
                                           MapCase{-3, -1, -1, -1}),
                         [](const auto& info) {
                           const int level = info.param.currentLevel;
                           return (level < 0 ? "CurrentLevelMinus" : "CurrentLevel") +
                                  std::to_string(level < 0 ? -level : level);
                         });

TEST_F(LevelMap, ALockedLevelSaysWhyWhenPressedAndTheHintGoesAway) {
  OpenMap(5);
  auto tapCentre = [&](int index) {
    const ui::UiRect& r = Level(index)->GetComponent<ui::RectTransform>()->screenRect();
    ASSERT_TRUE(ui::TapAt(*world, r.x + r.width / 2, r.y + r.height / 2));
    Frames(2);
  };
  GameObject* hint = Child("LevelSelectionMenu", "LockedHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->activeSelf());
  const size_t events = Events().size();
  tapCentre(8);
  ASSERT_TRUE(hint->activeSelf());
  EXPECT_EQ(hint->GetComponentInChildren<ui::Text>(true)->text, "Level 9 opens when you finish level 8.");
  EXPECT_EQ(Events().size(), events) << "a locked level is not pressed";
  EXPECT_FALSE(GameManager::Instance()->operation);
  tapCentre(10);
  EXPECT_EQ(hint->GetComponentInChildren<ui::Text>(true)->text, "The next episode is on its way!");
  Frames(140);  // 2.3 s after the second message: still shown
  EXPECT_TRUE(hint->activeSelf());
  Frames(30);
  EXPECT_FALSE(hint->activeSelf());
  tapCentre(6);  // the badge level's padlock lets the press through to its offer
  EXPECT_TRUE(Open("LockedLevelScriptCoinVideo"));
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(LevelMap, TheBadgeLevelOffersAnUnlockOnceAndTheRewardOpensIt) {
  OpenMap(5);
  Press("OnLevelButtonPress:6");
  EXPECT_TRUE(Open("LockedLevelScriptCoinVideo"));
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
  EXPECT_FALSE(GameManager::Instance()->operation);  // nothing started loading
  auto* map = world->FindWithTag("LevelSelectionMenu")->GetComponent<LevelSelectionMenu>();
  map->OnLevelButtonPress(6);  // a second press while the offer is open
  Frames(1);
  EXPECT_EQ(world->FindAllWithTag("LockedLevelScriptCoinVideo").size(), 1u);
  EXPECT_EQ(Events().back(), "LevelSelection:LevelNumber:7");

  Back();  // the back key belongs to the offer: it closes, the map stays
  EXPECT_FALSE(Open("LockedLevelScriptCoinVideo"));
  EXPECT_TRUE(Open("LevelSelectionMenu"));

  AdsManager::Instance()->RewardUser();
  Frames(1);
  EXPECT_EQ(UserPrefs::currentLevel, 6);
  EXPECT_TRUE(Level(6)->GetComponent<ui::Button>()->IsInteractable());
  EXPECT_FALSE(FindChild(*Level(6), "LockedSprite")->activeSelf());
  EXPECT_TRUE(FindChild(*Level(7), "AdSignal")->GetComponent<ui::Image>()->enabled());
  EXPECT_FALSE(FindChild(*Level(6), "AdSignal")->GetComponent<ui::Image>()->enabled());
}

TEST_F(LevelMap, WatchingWithNoVideoReadyOpensOneAdNotAvailablePopup) {
  OpenMap(5);
  Press("OnLevelButtonPress:6");
  Press("WatchVideo");
  EXPECT_FALSE(Open("LockedLevelScriptCoinVideo"));
  EXPECT_TRUE(Open("NoMoreAds"));
  AdsManager::Instance()->ShowRewardedVideo();  // asked again while the popup is up
  Frames(1);
  EXPECT_EQ(world->FindAllWithTag("NoMoreAds").size(), 1u);
  EXPECT_EQ(UserPrefs::currentLevel, 5);  // nothing was granted
  const auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "LevelSelection:RewardedVideo"), events.end());
  Back();  // closes the popup, not the map
  EXPECT_FALSE(Open("NoMoreAds"));
  EXPECT_TRUE(Open("LevelSelectionMenu"));
  Back();  // now the map goes back to the main menu
  EXPECT_TRUE(Open("MainMenu"));
  EXPECT_FALSE(Open("LevelSelectionMenu"));
}

}  // namespace
}  // namespace bf::game
