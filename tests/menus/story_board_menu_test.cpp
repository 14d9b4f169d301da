// The storyboard as a player meets it: from the main menu's Story button, page by page, into the
// first level.
#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/scene_manager.h"
#include "bf/ui/ui_system.h"
#include "menu_fixture.h"

#include <string>

namespace bf::game {
namespace {

using StoryBoardMenu = MenuFixture;

// Which pages have some of their area inside the storyboard's window, as "1", "12", ...
std::string PagesInWindow(World& world) {
  ui::UiSystem* ui = ui::UiSystem::Find(world);
  GameObject* window = world.Find("StoryBoard/Window");
  if (!ui || !window) return "?";
  const auto frame = ui->ScreenRectOf(*window);
  std::string seen;
  for (int i = 1; i <= 4; ++i) {
    GameObject* page = world.Find("StoryBoard/Window/MainPanel/Page" + std::to_string(i));
    const auto rect = page ? ui->ScreenRectOf(*page) : std::nullopt;
    if (frame && rect && rect->Intersect(*frame).width * rect->Intersect(*frame).height > 1.f)
      seen += std::to_string(i);
  }
  return seen;
}

TEST_F(StoryBoardMenu, StoryShowsFourPagesOneAtATimeThenTheFirstLevel) {
  StartAtMainMenu();
  Press("Story");
  ASSERT_TRUE(Open("StoryBoard"));
  Frames(2);
  EXPECT_EQ(PagesInWindow(*world), "1");
  for (const char* page : {"2", "3", "4"}) {
    Press("Continue");
    Frames(120);  // the panel eases onto the page
    EXPECT_EQ(PagesInWindow(*world), page);
  }
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
  Press("Continue");
  EXPECT_TRUE(RunUntilScene(2)) << "the last page leads into the day level";
}

TEST_F(StoryBoardMenu, TheBackKeyClosesItAndLeavesTheMainMenuOpen) {
  StartAtMainMenu();
  Press("Story");
  Press("Continue");
  Back();
  Frames(1);
  EXPECT_FALSE(Open("StoryBoard"));
  EXPECT_TRUE(Open("MainMenu"));
  EXPECT_FALSE(Application::quitRequested()) << "the same back key does not also quit the main menu";
  Back();
  EXPECT_TRUE(Application::quitRequested()) << "the bare main menu quits on the next one";
}

TEST_F(StoryBoardMenu, SkipGoesStraightToTheLevel) {
  StartAtMainMenu();
  Press("Story");
  Press("Skip");
  EXPECT_NE(TryPress("Skip"), "") << "skip does not answer a second time";
  EXPECT_TRUE(RunUntilScene(2));
}

}  // namespace
}  // namespace bf::game
