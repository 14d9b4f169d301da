/*
 * Runs a game world for the menu tests: each test gets a fresh World and its own save folder,
 * while Session, Input and the persistent data path are process-wide state reset or redirected
 * around it. Helpers queue input, a key tap or a press by id, and then advance fixed frames so
 * that the world handles it. Tests look at the outcome through tags, the focused button, the
 * analytics log or the save file.
 */
#include "menu_fixture.h"

#include "analytics_log.h"
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/scene_manager.h"
#include "bf/core/session.h"
#include "bf/input/input.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/register.h"
#include "bf/ui/ui_system.h"
#include "menus/menu_navigator.h"
#include "menus/menu_support.h"
#include "register.h"

#include <glm/glm.hpp>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace bf::game {

namespace {

// The menus' own files: a gameplay scene loaded by a test may name components this test binary
// does not register (renderers, colliders), which is not the menus' business.
bool IsMenuAsset(const std::string& file) {
  // Tested before the wider list, whose "templates/" also matches these: templates/level/x must
  // give false, templates/x true.
  for (const char* prefix : {"templates/level/", "templates/characters/"})
    if (file.rfind(prefix, 0) == 0) return false;
  for (const char* prefix :
       {"templates/", "resources/uGUIMenus/", "scenes/MainMenu.yaml", "data/MenusDatabase.yaml"})
    if (file.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

void MenuFixture::SetUp() {
  RegisterGameComponents();
  Session::StartFresh();
  Input::Reset();
  Input::InstallDefaultBindings();
  // The process id too: the same test run from another checkout on this machine has its own folder.
  dir = std::filesystem::temp_directory_path() /
        ("bf-menus-" + std::to_string(getpid()) + "-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // A run with the same process id that ended before TearDown could have left its save here.
  std::filesystem::remove_all(dir);
  Application::SetPersistentDataPath(dir.string());
  world = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_ASSETS));
  InstallGameSystems(*world);
}

void MenuFixture::TearDown() {
  // Read while the world still exists, since the asset database is reached through it.
  for (const Diagnostic& e : world->assets()->errors()) EXPECT_FALSE(IsMenuAsset(e.file)) << e.ToString();
  world.reset();
  std::filesystem::remove_all(dir);
  Session::StartFresh();
  Input::Reset();
}

void MenuFixture::StartAtMainMenu() {
  world->scenes().LoadSceneImmediately(1);
  Frames(2);
}

void MenuFixture::Frames(int n) {
  // A fixed step makes 60 frames one second before time scaling, however fast the machine is.
  for (int i = 0; i < n; ++i) world->Frame(1.f / 60);
}

std::string MenuFixture::TryPress(const std::string& id) {
  return ui::PressById(*world, id);
}

void MenuFixture::Press(const std::string& id) {
  const std::string error = TryPress(id);
  // A failed assertion returns from this helper only: the frames are skipped, but the calling test
  // carries on.
  ASSERT_EQ(error, "") << "pressing " << id;
  Frames(2);
}

void MenuFixture::Back() {
  Input::Tap("Escape");
  Frames(2);
}

bool MenuFixture::RunUntilScene(int index, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (world->scenes().activeSceneIndex() == index) return true;
    Frames(1);
  }
  // The loop looks before each frame, so a change made by the last frame is seen only here.
  return world->scenes().activeSceneIndex() == index;
}

bool MenuFixture::Open(const std::string& tag) const {
  return world->FindWithTag(tag) != nullptr;
}

GameObject* MenuFixture::Child(const std::string& tag, const std::string& path) const {
  GameObject* root = world->FindWithTag(tag);
  return root ? FindChild(*root, path) : nullptr;
}

std::vector<std::string> MenuFixture::Events() const {
  return bf::test::ReadAnalyticsEvents(dir);
}

std::string MenuFixture::SaveText() const {
  // With no save file yet the result is an empty string, not an error.
  std::ifstream in(dir / "PlayerPrefs.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void MenuFixture::Key(const char* key) {
  Input::Tap(key);
  Frames(3);
}

std::string MenuFixture::Focused() const {
  ui::Button* b = MenuNavigator::Instance()->focused();
  return b ? b->gameObject().name() : "<none>";
}

void MenuFixture::ExpectArrowsReachEveryButton() {
  MenuNavigator* nav = MenuNavigator::Instance();
  const std::vector<ui::Button*> buttons = nav->Candidates();
  // With fewer than two buttons the reachability check below would pass without proving anything.
  ASSERT_GE(buttons.size(), 2u);
  auto centre = [](ui::Button* b) {
    const ui::UiRect& r = b->gameObject().GetComponent<ui::RectTransform>()->screenRect();
    return glm::vec2(r.x + r.width / 2, r.y + r.height / 2);
  };
  const std::pair<const char*, glm::vec2> arrows[] = {
      {"Left", {-1, 0}}, {"Right", {1, 0}}, {"Up", {0, -1}}, {"Down", {0, 1}}};
  std::map<ui::Button*, std::set<ui::Button*>> edges;
  for (ui::Button* from : buttons) {
    for (const auto& [key, direction] : arrows) {
      // The previous arrow may have moved the focus, so each one starts again from the same
      // button.
      nav->SetFocus(from);
      Key(key);
      ui::Button* to = nav->focused();
      ASSERT_NE(to, nullptr);
      if (to == from) continue;
      const glm::vec2 d = centre(to) - centre(from);
      const float along = glm::dot(d, direction);
      // Distance sideways to the arrow. For Right, a move of (100, 150) gives along 100 and across
      // 150, and 200 > 150 passes; (100, 250) fails.
      const float across = std::abs(d.x * direction.y - d.y * direction.x);
      EXPECT_GT(2 * along, across) << key << " from " << from->gameObject().name() << " went to "
                                   << to->gameObject().name() << ", which is not that way";
      edges[from].insert(to);
    }
  }
  // Edges are one-way, so the search is repeated from each button: reaching B from A does not
  // prove the way back.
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

}  // namespace bf::game
