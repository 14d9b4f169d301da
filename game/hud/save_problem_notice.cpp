#include "hud/save_problem_notice.h"

#include "bf/base/log.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/prefs/player_prefs.h"
#include "bf/ui/canvas_group.h"

#include <algorithm>

namespace bf::game {

void SaveProblemNotice::OnUpdate() {
  // Unscaled: a paused game still lets the banner go.
  age_ += Time::unscaledDeltaTime();
  if (auto* group = gameObject().GetComponent<ui::CanvasGroup>())
    group->SetAlpha(std::clamp((kShownSeconds - age_) / kFadeSeconds, 0.f, 1.f));
  if (age_ >= kShownSeconds) gameObject().world().Remove(gameObject());
}

void SaveProblemNotice::Install(World& world) {
  world.AddSystem(Phase::PostUpdate, [&world] {
    if (shown_) return;
    const PreferencesStore* store = PlayerPrefs::Loaded();
    if (!store || store->writeError().empty()) return;
    shown_ = true;
    if (GameObject* banner = world.Instantiate(TemplateRef{kTemplate})) {
      // It outlives the scene change that often follows a save (the splash, a level's end).
      world.MarkPersistent(*banner);
      log::Info("the player was told that the progress could not be saved");
    }
  });
}

}  // namespace bf::game
