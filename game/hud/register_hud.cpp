/*
 * Makes the HUD's component classes known to ClassRegistry under string names, and binds by name
 * those of their methods that are called that way.
 */
#include "hud/register_hud.h"

#include "bf/core/class_registry.h"
#include "hud/enemy_health_bars.h"
#include "hud/hud_button_keys.h"
#include "hud/on_click_events.h"
#include "hud/press_catcher.h"
#include "hud/save_problem_notice.h"
#include "hud/touch_input_button.h"
#include "hud/ui_controller.h"

namespace bf::game {

void RegisterHudComponents() {
  auto& r = ClassRegistry::Get();
  // These strings are what by-name calls must match. UIController::SetRandomPopup, for one,
  // schedules its own hiding with Invoke("DisableRandomPopup", ...), so a method renamed here has
  // to be renamed at such calls too; the compiler cannot notice a mismatch.
  r.Register<UIController>("UIController")
      .Method("SetQuestCount", &UIController::SetQuestCount)
      .Method("SetPlayerHealthBar", &UIController::SetPlayerHealthBar)
      .Method("SetRandomPopup", &UIController::SetRandomPopup)
      .Method("DisableRandomPopup", &UIController::DisableRandomPopup)
      .Method("LevelStartToggle", &UIController::LevelStartToggle)
      .Method("PauseButton", &UIController::PauseButton)
      .Method("ShowHitEffect", &UIController::ShowHitEffect)
      .Method("SpecialAttackTimer", &UIController::SpecialAttackTimer)
      .Method("BecomeFriendToggle", &UIController::BecomeFriendToggle)
      .Method("OnFriendButtonPress", &UIController::OnFriendButtonPress);
  r.Register<OnClickEvents>("OnClickEvents").Method("CustomClick", &OnClickEvents::CustomClick);
  // Registered without methods: none of this class's functions is offered here for calling by
  // name.
  r.Register<HudButtonKeys>("HudButtonKeys");
  r.Register<EnemyHealthBars>("EnemyHealthBars");
  r.Register<PressCatcher>("PressCatcher");
  r.Register<SaveProblemNotice>("SaveProblemNotice");
  r.Register<TouchInputButton>("TouchInputButton").Method("Press", &TouchInputButton::Press);
}

}  // namespace bf::game
