#pragma once
// The menu template database: one template per menu and popup. A data asset
// (assets/data/MenusDatabase.yaml) referenced by the game manager.
#include "bf/core/fields.h"

namespace bf {
class GameObject;
}

namespace bf::game {

class MenusDatabase {
 public:
  TemplateRef MainMenu, LevelSelection, Loading, AdNotAvaliable, LevelComplete, LevelFail, RateUs, Enjoying,
      Setting, PauseMenu, LockedLevelSkipCoinVideo, ModeSelectionMenu, UnlockSurvivalModeMenu, InApps;
  // The storyboard, opened from the main menu's Story button.
  TemplateRef StoryBoard;

  // Spawns the template unless a scene object carrying the template's root tag exists.
  GameObject* InstantiateMenu(const TemplateRef& menu) const;

  void Fields(FieldVisitor& v);
};

}  // namespace bf::game
