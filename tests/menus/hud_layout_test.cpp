// The in-level HUD at phone and desktop sizes: with every one of its buttons shown at once (the
// contextual ones included), no two overlap and each lies wholly on the screen.
#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/scene_manager.h"
#include "bf/ui/button.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/ui_system.h"
#include "level/references.h"
#include "menu_fixture.h"

#include <fmt/format.h>

namespace bf::game {
namespace {

// Runs one test per screen size, and within it loads scenes 2 and 3 in turn. For each scene it
// switches on the HUD and its buttons, lays the UI out at the given size, collects each button's
// screen rectangle and then compares the rectangles pairwise. The size and the activations have to
// come before the layout, since the rectangles are read from its result.
struct Screen {
  int width, height;
};

class HudLayout : public MenuFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(HudLayout, EveryButtonShownAtOnceOverlapsNoOtherAndStaysOnScreen) {
  const Screen screen = GetParam();
  StartAtMainMenu();
  for (int scene : {2, 3}) {
    SCOPED_TRACE(fmt::format("scene {} at {}x{}", scene, screen.width, screen.height));
    world->scenes().LoadSceneImmediately(scene);
    Frames(3);
    Application::SetScreenSize(screen.width, screen.height);
    References* refs = References::Find();
    ASSERT_NE(refs, nullptr);
    GameObject* hud = refs->gameplayUI.Get();
    ASSERT_NE(hud, nullptr);
    hud->SetActive(true);
    std::vector<GameObject*> shown;
    for (ui::Button* b : hud->GetComponentsInChildren<ui::Button>(true)) {
      b->gameObject().SetActive(true);
      shown.push_back(&b->gameObject());
    }
    // Guards the checks below, which would pass without testing anything if the list were empty.
    ASSERT_GE(shown.size(), 6u) << "the HUD's buttons, befriend among them";
    ui::UiSystem* ui = ui::UiSystem::Find(*world);
    ASSERT_NE(ui, nullptr);
    // No frame runs after the resize and the activations, so the layout is requested here
    // directly.
    ui->Layout();
    std::vector<std::pair<std::string, ui::UiRect>> rects;
    for (GameObject* o : shown) {
      const auto r = ui->ScreenRectOf(*o);
      // Touching the border is allowed: at 800 wide a right edge of 800 passes and 801 fails.
      ASSERT_TRUE(r) << ui::ObjectPath(*o);
      EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->xMax() <= screen.width && r->yMax() <= screen.height)
          << ui::ObjectPath(*o) << " leaves the screen";
      rects.emplace_back(ui::ObjectPath(*o), *r);
    }
    // Starting b at a + 1 takes each pair once and never a button with itself; six buttons make 15
    // pairs.
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b)
        EXPECT_TRUE(rects[a].second.Intersect(rects[b].second).empty())
            << rects[a].first << " overlaps " << rects[b].first;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLayout,
                         ::testing::Values(Screen{800, 480}, Screen{1400, 800}, Screen{2340, 1080}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace bf::game
