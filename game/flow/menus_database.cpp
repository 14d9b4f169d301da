/*
 * Spawns a menu template into the current world unless an object with that menu's root tag is
 * already there, and ties each template field to its key in the data asset.
 */
#include "flow/menus_database.h"

#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/world.h"

namespace bf::game {

GameObject* MenusDatabase::InstantiateMenu(const TemplateRef& menu) const {
  World& world = World::Current();
  if (menu.empty() || !world.assets()) {
    log::Error("InstantiateMenu: the menu template is not set");
    return nullptr;
  }
  // A null result has two meanings: a missing template or asset database, which is logged, and a
  // menu already present, which is silent. A template whose root has no tag skips the lookup, so
  // each call spawns another copy.
  const std::string tag = world.assets()->TemplateRootTag(menu.name);
  if (!tag.empty() && world.FindWithTag(tag)) return nullptr;
  return world.Instantiate(menu);
}

void MenusDatabase::Fields(FieldVisitor& v) {
  v("MainMenu", MainMenu);
  v("LevelSelection", LevelSelection);
  v("Loading", Loading);
  v("AdNotAvaliable", AdNotAvaliable);
  v("LevelComplete", LevelComplete);
  v("LevelFail", LevelFail);
  v("RateUs", RateUs);
  v("Enjoying", Enjoying);
  v("Setting", Setting);
  v("PauseMenu", PauseMenu);
  v("LockedLevelSkipCoinVideo", LockedLevelSkipCoinVideo);
  v("ModeSelectionMenu", ModeSelectionMenu);
  v("UnlockSurvivalModeMenu", UnlockSurvivalModeMenu);
  v("InApps", InApps);
  v("StoryBoard", StoryBoard);
}

}  // namespace bf::game
