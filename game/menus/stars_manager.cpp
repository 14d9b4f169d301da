/*
 * Saves progress only when the selected level is a campaign level, but sets the count to three on
 * any level.
 */
#include "menus/stars_manager.h"

#include "flow/constants.h"
#include "level/level_rules.h"
#include "progress/user_prefs.h"

namespace bf::game {

void StarsManager::ShowStars() {
  AssignStars(0);
  totalStars = 3;
}

void StarsManager::AssignStars(int) {
  if (LevelRules::IsCampaignLevel(Constants::selectedLevel)) UserPrefs::Save();
}

Routine StarsManager::StarsAnimations(int) {
  co_await NextFrame{};
}

}  // namespace bf::game
