// Menus without a pointer: the arrows, Tab and Return (a pad's d-pad and A alike) reach every button.
#include "bf/input/input.h"
#include "bf/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "menu_fixture.h"
#include "menus/menu_navigator.h"
#include "progress/user_prefs.h"

#include <glm/glm.hpp>

#include <cmath>
#include <map>
#include <set>

namespace bf::game {
namespace {

class Keyboard : public MenuFixture {
 protected:
  void Key(const char* key) {
    Input::Tap(key);
    Frames(3);
  }
  std::string Focused() const {
    ui::Button* b = MenuNavigator::Instance()->focused();
    return b ? b->gameObject().name() : "<none>";
  }
};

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

// Walks the focus graph of the main menu: from every button, each arrow either moves the focus to
// a button lying in that direction or leaves it where it is, and every button reaches every other.
TEST_F(Keyboard, OnTheMainMenuArrowsAloneReachEveryButtonFromEveryOther) {
  StartAtMainMenu();
  Key("Return");
  MenuNavigator* nav = MenuNavigator::Instance();
  const std::vector<ui::Button*> buttons = nav->Candidates();
  ASSERT_GE(buttons.size(), 7u);
  auto centre = [](ui::Button* b) {
    const ui::UiRect& r = b->gameObject().GetComponent<ui::RectTransform>()->screenRect();
    return glm::vec2(r.x + r.width / 2, r.y + r.height / 2);
  };
  const std::pair<const char*, glm::vec2> arrows[] = {
      {"Left", {-1, 0}}, {"Right", {1, 0}}, {"Up", {0, -1}}, {"Down", {0, 1}}};
  std::map<ui::Button*, std::set<ui::Button*>> edges;
  for (ui::Button* from : buttons) {
    for (const auto& [key, direction] : arrows) {
      nav->SetFocus(from);
      Key(key);
      ui::Button* to = nav->focused();
      ASSERT_NE(to, nullptr);
      if (to == from) continue;
      const glm::vec2 d = centre(to) - centre(from);
      const float along = glm::dot(d, direction);
      const float across = std::abs(d.x * direction.y - d.y * direction.x);
      EXPECT_GT(2 * along, across) << key << " from " << from->gameObject().name() << " went to "
                               << to->gameObject().name() << ", which is not that way";
      edges[from].insert(to);
    }
  }
  for (ui::Button* start : buttons) {
    std::set<ui::Button*> seen{start};
    std::vector<ui::Button*> todo{start};
    while (!todo.empty()) {
      ui::Button* b = todo.back();
      todo.pop_back();
      for (ui::Button* n : edges[b])
        if (seen.insert(n).second) todo.push_back(n);
    }
    for (ui::Button* b : buttons)
      EXPECT_TRUE(seen.count(b)) << b->gameObject().name() << " cannot be reached from "
                                 << start->gameObject().name();
  }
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
