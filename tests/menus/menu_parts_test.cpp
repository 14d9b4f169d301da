// The main menu's small scene components: the sprite lookup, the menu removal and the star bars.
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "menu_fixture.h"
#include "menus/main_menu_listener.h"
#include "menus/reference_script.h"

namespace bf::game {
namespace {

using MenuParts = MenuFixture;

// The lookup minds case: "Lock" and "lock" are separate entries, and "LOCK" matches neither.
TEST_F(MenuParts, SpriteLookupIsExactAndTheMainMenuCanBeRemoved) {
  StartAtMainMenu();
  auto* refs = world->CreateObject("Refs").AddComponent<ReferenceScript>();
  refs->sprites = {"star", "lock", "Lock"};
  EXPECT_EQ(refs->GetSprite("Lock"), "Lock");
  EXPECT_EQ(refs->GetSprite("lock"), "lock");
  EXPECT_EQ(refs->GetSprite("LOCK"), std::nullopt);
  EXPECT_EQ(refs->GetSprite(""), std::nullopt);
  refs->DestroyMainMenu();
  // No frame runs after the removal, so the menu must be gone from the tag lookup at once.
  EXPECT_FALSE(Open("MainMenu"));
}

TEST_F(MenuParts, StarBarsFillTowardTheLimitAndABarAboveItStaysPut) {
  StartAtMainMenu();
  GameObject& o = world->CreateObject("Stars");
  auto* listener = o.AddComponent<MainMenuListener>();
  auto* low = world->CreateObject("Low").AddComponent<ui::Image>();
  auto* high = world->CreateObject("High").AddComponent<ui::Image>();
  low->fillAmount = 0.f;
  high->fillAmount = 0.9f;
  listener->BrightStarsForAllLevels = {Ref<ui::Image>(low), Ref<ui::Image>(high)};
  // The second argument is the bar's index in BrightStarsForAllLevels. The routines run side by
  // side, one with its bar below the limit and one with its bar already above it.
  listener->StartRoutine(listener->FillStarBars(0.6f, 0));
  listener->StartRoutine(listener->FillStarBars(0.6f, 1));
  listener->StartRoutine(listener->FillStarBars(0.6f, 7));  // no such bar: nothing happens
  Frames(60);
  EXPECT_GT(low->fillAmount, 0.3f);
  EXPECT_LE(low->fillAmount, 0.6f);
  EXPECT_FLOAT_EQ(high->fillAmount, 0.9f);
  // A bar that had jumped to 0.6 within the first second would fail the growth check below, so
  // this tells a gradual fill from an instant one.
  const float before = low->fillAmount;
  Frames(120);
  EXPECT_GT(low->fillAmount, before);  // still creeping toward the limit
  EXPECT_LE(low->fillAmount, 0.6f);
}

}  // namespace
}  // namespace bf::game
