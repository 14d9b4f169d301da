/*
 * Lights the stars up to the pressed one, then opens the rating page after a delay and closes the
 * window. StarsClick schedules GotoRateUsPage by its name, so renaming the method means changing
 * that string too. Later only removes the window and leaves the saved rating flag as it was.
 */
#include "menus/rate_us_menu.h"

#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "flow/menus_database.h"
#include "flow/tags.h"
#include "menus/menu_support.h"
#include "progress/user_prefs.h"

namespace bf::game {

void RateUsMenu::StarsClick(int ID) {
  PlayClick();
  clicked = ID;
  // Bounded by the ID and by the list: ID 4 covers indices 0 to 3, ID 0 covers none, and an ID
  // above the number of stars stops at the last.
  for (int i = 0; i < ID && i < static_cast<int>(Stars.size()); ++i) {
    GameObject* star = Stars[static_cast<size_t>(i)].Get();
    if (star && !star->transform().children().empty())
      star->transform().children().front()->gameObject().SetActive(true);
  }
  // The delay leaves the lit stars on view before the page opens.
  Invoke("GotoRateUsPage", 1.5f);
}

void RateUsMenu::GotoRateUsPage() {
  Application::OpenURL(Constants::ANDROID_RATEUS_LINK);
  UserPrefs::isRatesUS = true;
  UserPrefs::Save();
  World::Current().Remove(gameObject());
}

void RateUsMenu::Later() {
  PlayClick();
  World::Current().Remove(gameObject());
}

void RateUsMenu::ShowLevelCompletePopup() {
  if (!TagExists(Tags::LevelExit)) Time::SetTimeScale(1.f);
  DesignEvent("GamePlay:LevelComplete:" + std::to_string(Constants::selectedLevel + 1));
  if (MenusDatabase* db = Menus()) SpawnMenu(db->LevelComplete);
}

}  // namespace bf::game
