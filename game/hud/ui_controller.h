#pragma once
// The in-level HUD: health bar, quest count, special-attack refill bar, hit flash, message box, the
// befriend button, pause; and one rule of the game: while the level runs, the hero's health drains
// steadily and the level fails when the drain empties it.
#include "bf/core/component.h"
#include "bf/tween/tween_animation.h"
#include "bf/ui/image.h"
#include "bf/ui/text.h"
#include "level/hud_view.h"

#include <string>
#include <vector>

namespace bf::game {

class UIController : public Component, public HudView {
 public:
  Ref<ui::Text> questCount;
  Ref<ui::Text> questKinds;              // what is left of the quest by kind, one line each; the race's place
  Ref<ui::Image> _playerHealthBar;       // fill = health / 100
  Ref<tween::TweenAnimation> animation;  // the hit flash
  Ref<ui::Image> specialAttackFillBar;   // the special attack's refill bar
  ObjectRef randomPopup;                 // the message box; its first Text shows the message
  ObjectRef becomeFriendButton;
  int mask = -1;                             // layers searched for befriendable NPCs (bit per layer)
  float playerHealthDecrementFactor = 0.2f;  // health drained per second of game time
  ObjectRef attack1;
  ObjectRef attack2;
  std::vector<std::string> hints;  // one per level index; empty means no hint

  void Fields(FieldVisitor& v) override;
  // Quest count, health bar, the level's hint; the race level hides the attack buttons.
  void OnStart() override;
  // Refill bar and health drain, in scaled game time.
  void OnLateUpdate() override;

  // Shows the level's remaining quest count, and kind by kind how much of the quest is done.
  void SetQuestCount() override;
  // The lines of the quest's tally ("Bandits 1 of 2" ...), or of the race's standing ("Place 2nd of 3").
  std::string QuestKindsText() const;
  // Redraws the health bar from References::PlayerHealth.
  void SetPlayerHealthBar() override;
  // Shows `t` in the message box for 3 seconds (earlier hide calls are not cancelled).
  void SetRandomPopup(std::string t) override;
  void DisableRandomPopup();
  // Switches the health drain on (the level runs) or off.
  void LevelStartToggle(bool value) { isLevelStart_ = value; }
  // Pauses (time scale 0), hides the HUD and opens the pause popup.
  void PauseButton();
  // Plays the hit flash unless it is already playing.
  void ShowHitEffect() override;
  // Fills and shows the refill bar and starts its 10-second drain.
  void SpecialAttackTimer() override;
  void BecomeFriendToggle(bool value) override;
  // Befriends every befriendable NPC within 5 units of the hero.
  void OnFriendButtonPress();

  bool isLevelStart() const { return isLevelStart_; }
  bool specialAttackDraining() const { return startSpecialAttackTimer_; }

  static constexpr float kMessageSeconds = 3.f;
  static constexpr float kFriendRadius = 5.f;
  static constexpr float kRefillPerSecond = 0.1f;
  static constexpr float kQuestKindLineHeight = 26.f;  // canvas units a line of the tally takes
  static constexpr float kQuestKindPadding = 14.f;

 private:
  void ShowQuestKinds(ui::Text& tally, std::string text);
  bool startSpecialAttackTimer_ = false;
  bool isLevelStart_ = false;
};

}  // namespace bf::game
