/*
 * Decides whether a padlock takes a press, and shows and later hides the hint line that all
 * padlocks share.
 */
#include "menus/locked_level_hint.h"

#include "bf/core/catalogue.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/ui/button.h"
#include "bf/ui/text.h"
#include "flow/constants.h"
#include "menus/menu_support.h"

#include <string>

namespace bf::game {

bool LockedLevelHint::HandlesPress() const {
  const Transform* parent = transform().parent();
  const auto* button = parent ? parent->gameObject().GetComponent<ui::Button>() : nullptr;
  return !button || !button->IsInteractable();
}

// The index is 0-based and the text counts from 1, so the plain index already names the level
// before: 3 gives "Level 4 opens when you finish level 3."
std::string LockedLevelHint::Message(int level) {
  if (level >= Constants::levelsPerEpisode) return "The next episode is on its way!";
  return TranslateFormat("Level {} opens when you finish level {}.", level + 1, level);
}

void LockedLevelHint::OnClick(const ui::PointerEvent&) {
  GameObject* line = hint.Get();
  if (!line) return;
  PlayClick();
  if (auto* text = line->GetComponentInChildren<ui::Text>(true)) text->SetText(Message(level));
  line->SetActive(true);
  // Real time keeps running at time scale 0. A press at 10.0 s hides the line at 12.5 s, and
  // another at 12.0 s moves that to 14.5 s, whichever padlock took it.
  hideAt_ = Time::realtimeSinceStartup() + kShownSeconds;
}

void LockedLevelHint::OnUpdate() {
  GameObject* line = hint.Get();
  if (line && line->activeSelf() && Time::realtimeSinceStartup() >= hideAt_) line->SetActive(false);
}

}  // namespace bf::game
